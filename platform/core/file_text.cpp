#include "platform/core/file_text.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pf {

namespace {

std::optional<std::string> Refuse(std::string* why, const std::string& what) {
    if (why) *why = what;
    return std::nullopt;
}

std::string TooBig(unsigned long long size, size_t maxBytes) {
    return std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
           " it may hold";
}

std::string CannotRead() {
    return std::string("cannot read: ") + std::strerror(errno);
}

const char* NotAFile(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return nullptr;
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    return "is not a regular file";
}

}  // namespace

std::optional<std::string> ReadAllText(int fd, size_t maxBytes, std::string* why) {
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return Refuse(why, CannotRead());
        if (n == 0) break;
        // Also a file that grows while it is read stops at the bound.
        if (text.size() + static_cast<size_t>(n) > maxBytes)
            return Refuse(why, TooBig(text.size() + static_cast<size_t>(n), maxBytes));
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
}

std::optional<std::string> ReadFileText(const std::string& file, size_t maxBytes,
                                        std::string* why) {
    // Looked at before it is opened, and again once open, in case it was swapped in between.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return Refuse(why, errno == ENOENT ? std::string("no such file") : CannotRead());
    if (const char* bad = NotAFile(st)) return Refuse(why, bad);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Refuse(why, CannotRead());
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return Refuse(why, CannotRead());
    if (const char* bad = NotAFile(st)) return Refuse(why, bad);
    if (static_cast<unsigned long long>(st.st_size) > maxBytes)
        return Refuse(why, TooBig(static_cast<unsigned long long>(st.st_size), maxBytes));
    return ReadAllText(fd, maxBytes, why);
}

}  // namespace pf
