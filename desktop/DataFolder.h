// The data folder as one running copy of the game holds it: an advisory lock that only one process can take,
// and the leftovers of a copy that was killed, cleared once the lock is ours.
#pragma once

#include <memory>
#include <string>

namespace desktop {

// The lock file inside the data folder. Its contents mean nothing; what counts is the lock on it.
constexpr const char* kLockFileName = "grabbaroo.lock";

class DataFolderLock {
public:
    // Takes an exclusive flock on the lock file without waiting. Null when another process holds it (busy set)
    // or the file cannot be opened (why set). The kernel drops the lock when the process ends in any way, so a
    // killed copy leaves nothing stale behind.
    static std::unique_ptr<DataFolderLock> take(const std::string& dataDir, bool& busy, std::string& why);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : _fd(fd) {}
    int _fd = -1;
};

// Removes the temporaries an atomic write leaves when the process dies between creating and renaming it
// ("NAME.tmp-" and 16 hex digits) from the data folder and its shares/ and screenshots/ folders. Only call it
// with the lock held: then no live writer owns them. Returns how many went.
int removeStaleTemporaries(const std::string& dataDir);

} // namespace desktop
