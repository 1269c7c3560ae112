/*
 * Claims a data folder through a non-blocking flock and sweeps out interrupted writes. The lock
 * lasts as long as the DataFolderLock object, whose descriptor carries it. The sweep goes through
 * the data folder itself and two named subfolders, without descending further, and takes no lock
 * itself, so the caller must hold one throughout.
 */
#include "desktop/DataFolder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "desktop/Script.h"
#include "engine/base/Log.h"

namespace desktop {

std::unique_ptr<DataFolderLock> DataFolderLock::take(const std::string& dataDir, bool& busy, std::string& why)
{
    busy = false;
    why.clear();
    const std::string path = dataDir + "/" + kLockFileName;
    // O_CLOEXEC: a browser the game starts must not inherit the lock and keep the folder held after we exit.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "--data-dir: cannot write in " + dataDir + " (" + std::strerror(errno) +
              "); a game that cannot save does not start";
        return nullptr;
    }
    // A signal can interrupt flock, so EINTR tries again; any other error ends the attempt.
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // Saved first because close may overwrite errno.
        const int err = errno;
        ::close(fd);
        // Here `why` stays empty, so the caller tells a held lock from a failure by `busy`.
        if (err == EWOULDBLOCK) busy = true;
        else why = "cannot lock " + path + ": " + std::strerror(err);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

DataFolderLock::~DataFolderLock()
{
    if (_fd >= 0) ::close(_fd);
}

namespace {
bool isTemporaryName(const char* name)
{
    const char* tag = std::strstr(name, ".tmp-");
    // Something must stand before the tag: "a.tmp-" plus 16 lowercase hex digits matches, the same
    // without the "a" does not.
    if (!tag || tag == name) return false;
    const char* hex = tag + 5;
    if (std::strlen(hex) != 16) return false;
    for (const char* c = hex; *c; ++c)
        if (!((*c >= '0' && *c <= '9') || (*c >= 'a' && *c <= 'f'))) return false;
    return true;
}

int clearFolder(const std::string& dir)
{
    DIR* d = ::opendir(dir.c_str());
    if (!d) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(d)) {
        if (!isTemporaryName(e->d_name)) continue;
        const std::string path = dir + "/" + e->d_name;
        struct stat st;
        // Only plain files: a link or folder under such a name is not ours to remove.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) {
            ++removed;
            engine::logAt(engine::LogLevel::Info, "data folder: removed the leftover %s", path.c_str());
        }
    }
    ::closedir(d);
    return removed;
}
} // namespace

int removeStaleTemporaries(const std::string& dataDir)
{
    int removed = clearFolder(dataDir);
    for (const char* sub : {"shares", kScriptShotsFolder}) {
        const std::string dir = dataDir + "/" + sub;
        struct stat st;
        // lstat does not follow links, so a symlinked subfolder is left alone.
        if (::lstat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) removed += clearFolder(dir);
    }
    return removed;
}

} // namespace desktop
