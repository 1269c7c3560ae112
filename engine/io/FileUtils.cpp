// FileUtils: search-path lookup, whole-file reads, the writable folder and atomic writes (POSIX).
// Property lists are read in PlistReader.cpp.
#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"

#include <atomic>
#include <random>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {
// Built by the first getInstance() and set back to null by destroyInstance(), so a later
// getInstance() starts over with default paths and an empty cache.
FileUtils* g_instance = nullptr;

// An empty string stays empty instead of turning into the root folder; "a" gives "a/" and "a/" is
// unchanged.
std::string withSlash(std::string dir)
{
    if (!dir.empty() && dir.back() != '/') dir.push_back('/');
    return dir;
}

std::string executableDir()
{
    char buf[PATH_MAX];
    // readlink does not end its result with a NUL, so the string is built from the returned
    // length.
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return "./";
    std::string path(buf, static_cast<size_t>(n));
    // The cut keeps the last slash: "/opt/game/run" gives "/opt/game/".
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string defaultWritablePath()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; a relative one falls through to HOME, and with
    // neither the data folder is relative to the working directory.
    if (xdg && *xdg == '/') return withSlash(xdg) + "grabbaroo/";
    const char* home = std::getenv("HOME");
    if (home && *home) return withSlash(home) + ".local/share/grabbaroo/";
    return "./grabbaroo-data/";
}

// "save.dat" gives ".", "/save.dat" gives "/" and "/a/b" gives "/a". The result is never empty,
// which createDirectory would refuse.
std::string parentOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// write may take fewer bytes than asked, so the loop moves on by what was taken until nothing is
// left. On failure errno is left for the caller to log.
bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}
} // namespace

FileUtils* FileUtils::getInstance()
{
    if (!g_instance) g_instance = new FileUtils();
    return g_instance;
}

void FileUtils::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

FileUtils::FileUtils() : _writablePath(defaultWritablePath())
{
    setAssetsRoot(executableDir() + "assets/");
}

void FileUtils::setAssetsRoot(const std::string& dir)
{
    _assetsRoot = withSlash(dir);
    _searchPaths = {_assetsRoot};
    _fullPathCache.clear();
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string dir = withSlash(isAbsolutePath(path) ? path : _assetsRoot + path);
    if (front)
        _searchPaths.insert(_searchPaths.begin(), dir);
    else
        _searchPaths.push_back(dir);
    // A folder added in front may now win over a path already cached.
    _fullPathCache.clear();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    // The list is replaced whole, so the assets root is searched only when an entry names it.
    _searchPaths.clear();
    for (const std::string& p : paths) _searchPaths.push_back(withSlash(isAbsolutePath(p) ? p : _assetsRoot + p));
    _fullPathCache.clear();
}

// Only hits are cached. A miss is looked up again each time, so a file that appears later is
// found, while a cached hit is returned without another stat; that is why the methods that write,
// rename or remove files clear the cache.
std::string FileUtils::fullPathForFilename(const std::string& filename) const
{
    if (filename.empty()) return {};
    if (isAbsolutePath(filename)) return filename;
    auto hit = _fullPathCache.find(filename);
    if (hit != _fullPathCache.end()) return hit->second;
    struct stat st;
    for (const std::string& dir : _searchPaths) {
        std::string candidate = dir + filename;
        if (::stat(candidate.c_str(), &st) == 0) {
            _fullPathCache.emplace(filename, candidate);
            return candidate;
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& filename) const
{
    std::string path = fullPathForFilename(filename);
    struct stat st;
    // The path is checked again because an absolute name or a cached hit comes back without a look
    // at the disk.
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    std::string full = fullPathForFilename(path);
    struct stat st;
    return !full.empty() && ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool FileUtils::readFile(const std::string& filename, std::string& out) const
{
    out.clear();
    std::string path = fullPathForFilename(filename);
    if (path.empty()) {
        logAt(LogLevel::Warning, "FileUtils: file not found: %s", filename.c_str());
        return false;
    }
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        logAt(LogLevel::Warning, "FileUtils: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    char buf[65536];
    size_t n = 0;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart. On
    // Linux a folder can be opened for reading and fails here.
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) {
        logAt(LogLevel::Warning, "FileUtils: cannot read %s", path.c_str());
        out.clear();
        return false;
    }
    return true;
}

std::string FileUtils::getStringFromFile(const std::string& filename) const
{
    std::string text;
    // The result can be ignored because readFile leaves the text empty on failure; callers cannot
    // tell an empty file from a missing one.
    readFile(filename, text);
    return text;
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& filename) const
{
    std::string bytes;
    if (!readFile(filename, bytes)) return {};
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

void FileUtils::setWritablePath(const std::string& dir)
{
    _writablePath = withSlash(dir);
}

bool FileUtils::writeStringToFile(const std::string& data, const std::string& fullPath) const
{
    return writeDataToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const
{
    return writeDataToFile(data.data(), data.size(), fullPath);
}

bool FileUtils::writeDataToFile(const void* data, size_t size, const std::string& fullPath) const
{
    if (fullPath.empty() || fullPath.back() == '/') {
        logAt(LogLevel::Warning, "FileUtils: cannot write to '%s': not a file name", fullPath.c_str());
        return false;
    }
    if (!createDirectory(parentOf(fullPath))) return false;
    std::string tmp;
    int fd = createTempFileBeside(fullPath, tmp);
    if (fd < 0) return false;
    if (!writeAll(fd, static_cast<const char*>(data), size)) {
        // Saved first, since close and unlink may overwrite errno before it is logged.
        int err = errno;
        ::close(fd);
        ::unlink(tmp.c_str());
        logAt(LogLevel::Warning, "FileUtils: cannot write %s: %s", fullPath.c_str(), std::strerror(err));
        return false;
    }
    return commitTempFile(fd, tmp, fullPath);
}

int FileUtils::createTempFileBeside(const std::string& target, std::string& tempPath)
{
    // Atomic, so threads writing at the same time draw different counter values and so different
    // names.
    static std::atomic<uint64_t> counter{0};
    static const uint64_t seed = std::random_device{}() * 0x9E3779B97F4A7C15ull ^ std::random_device{}();
    for (int attempt = 0; attempt < 100; ++attempt) {
        // splitmix64 of a per-process random seed and a counter: names no other process can guess in advance.
        uint64_t z = seed + 0x9E3779B97F4A7C15ull * (++counter);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // Five characters of ".tmp-", 16 hex digits and the NUL take 22 of the 24 bytes.
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".tmp-%016llx", static_cast<unsigned long long>(z));
        // Staying in the target's folder keeps both names on one file system, which rename needs.
        tempPath = target + suffix;
        int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        // Only a name already taken is worth another try; a missing permission or a full disk
        // would fail again with the next name.
        if (errno != EEXIST) break;
    }
    logAt(LogLevel::Warning, "FileUtils: cannot write %s: %s", target.c_str(), std::strerror(errno));
    tempPath.clear();
    return -1;
}

bool FileUtils::commitTempFile(int fd, const std::string& tmp, const std::string& target) const
{
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    bool ok = ::fsync(fd) == 0;
    int err = errno;
    // The descriptor is closed whatever fsync returned, but a close error is recorded only if
    // fsync succeeded, so the log names the first failure.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok && ::rename(tmp.c_str(), target.c_str()) != 0) {
        err = errno;
        ok = false;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        logAt(LogLevel::Warning, "FileUtils: cannot write %s: %s", target.c_str(), std::strerror(err));
        return false;
    }
    // Make the rename itself durable.
    int dfd = ::open(parentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The new file is already in place here, so a folder that cannot be opened or flushed does not
    // turn the write into a failure.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    // The new file may lie in an earlier search path than a cached hit of the same name.
    _fullPathCache.clear();
    return true;
}

bool FileUtils::createDirectory(const std::string& path) const
{
    if (path.empty()) return false;
    struct stat st;
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash and steps one level at a time: "/a/b" tries
        // "/a", then "/a/b" when no slash is left and pos becomes npos.
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || ::stat(partial.c_str(), &st) == 0) continue;
        // EEXIST is accepted because another process may create the folder between the stat and
        // the mkdir.
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) {
            logAt(LogLevel::Warning, "FileUtils: cannot create folder %s: %s", partial.c_str(), std::strerror(errno));
            return false;
        }
    }
    // The loop accepts anything that exists, so a regular file under the last name is only caught
    // here.
    if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
        logAt(LogLevel::Warning, "FileUtils: %s exists and is not a folder", path.c_str());
        return false;
    }
    return true;
}

// Both paths are used as given, without the search paths. An existing file at newPath is replaced,
// and rename cannot cross file systems.
bool FileUtils::renameFile(const std::string& oldPath, const std::string& newPath) const
{
    if (::rename(oldPath.c_str(), newPath.c_str()) != 0) {
        logAt(LogLevel::Warning, "FileUtils: cannot rename %s to %s: %s", oldPath.c_str(), newPath.c_str(),
              std::strerror(errno));
        return false;
    }
    _fullPathCache.clear();
    return true;
}

bool FileUtils::removeFile(const std::string& path) const
{
    if (::unlink(path.c_str()) != 0) {
        logAt(LogLevel::Warning, "FileUtils: cannot remove %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    _fullPathCache.clear();
    return true;
}

} // namespace engine
