#pragma once
// One running copy of the game owns the player's record: it holds a lock on "prefs.lock" in the
// data folder while its store is open. A second copy (another window, a second launch) finds
// the lock taken and leaves the file alone, so neither copy writes over what the other saved.
// The system drops the lock with the process, so a crash never leaves the record locked.
#include <string>

namespace pf {

class RecordLock {
  public:
    enum class Result {
        Held,       // this copy owns the record
        Elsewhere,  // another running copy does
        Unknown,    // the lock file cannot be made or opened (a folder that cannot be written)
    };

    RecordLock() = default;
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;
    ~RecordLock() { Release(); }

    // Takes the lock of the data folder `dir` without waiting.
    Result Take(const std::string& dir);
    void Release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace pf
