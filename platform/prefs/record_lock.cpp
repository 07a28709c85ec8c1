#include "platform/prefs/record_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pf {

RecordLock::Result RecordLock::Take(const std::string& dir) {
    if (fd_ >= 0) return Result::Held;
#ifdef __EMSCRIPTEN__
    // A page's file lives in its own memory; the page keeps its tabs apart itself.
    (void)dir;
    return Result::Held;
#else
    // Not a link, never the controlling terminal, not kept by a child the game starts; a named
    // pipe planted under the name does not block the open.
    const std::string path = dir + "/prefs.lock";
    int fd =
        open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY | O_NONBLOCK, 0644);
    if (fd < 0) return Result::Unknown;
    // flock belongs to this open file: a second open in the same process is a second copy, and
    // closing it (not unlocking) leaves a parent's lock alone after a fork.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int err = errno;
        close(fd);
        return err == EWOULDBLOCK ? Result::Elsewhere : Result::Unknown;
    }
    fd_ = fd;
    return Result::Held;
#endif
}

void RecordLock::Release() {
    if (fd_ < 0) return;
    close(fd_);
    fd_ = -1;
}

}  // namespace pf
