// Where files live: asset lookup through search paths, the writable folder, atomic writes, and property lists.
// Every reader logs one line naming the file and returns an empty result when the file is missing or malformed.
#pragma once

#include "engine/base/Value.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
public:
    static FileUtils* getInstance();
    static void destroyInstance();

    // The assets folder, with a trailing slash. Default: "assets/" next to the executable.
    // Setting it also resets the search paths to just the root.
    void setAssetsRoot(const std::string& dir);
    const std::string& getAssetsRoot() const { return _assetsRoot; }
    // A relative search path is taken relative to the assets root; searched in order, first hit wins.
    void addSearchPath(const std::string& path, bool front = false);
    void setSearchPaths(const std::vector<std::string>& paths);
    const std::vector<std::string>& getSearchPaths() const { return _searchPaths; }

    // An absolute name is returned unchanged; a relative one is the first existing file or folder under
    // the search paths, or "" when there is none.
    std::string fullPathForFilename(const std::string& filename) const;
    bool isFileExist(const std::string& filename) const;       // a regular file
    bool isDirectoryExist(const std::string& path) const;
    static bool isAbsolutePath(const std::string& path) { return !path.empty() && path[0] == '/'; }

    std::string getStringFromFile(const std::string& filename) const;
    std::vector<uint8_t> getDataFromFile(const std::string& filename) const;

    // Where the store and every file the game writes live, with a trailing slash.
    // Default: $XDG_DATA_HOME/grabbaroo/ or ~/.local/share/grabbaroo/. Not created until something writes.
    std::string getWritablePath() const { return _writablePath; }
    void setWritablePath(const std::string& dir);

    // Atomic: written to a temporary file beside the target, flushed, then renamed over it, so a reader
    // (or a crash) sees the old file or the new one, never a part. Missing parent folders are created.
    bool writeStringToFile(const std::string& data, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& data, const std::string& fullPath) const;
    bool writeDataToFile(const void* data, size_t size, const std::string& fullPath) const;
    // A new, empty file beside target under an unpredictable name, opened with O_EXCL | O_NOFOLLOW, so nothing
    // placed there beforehand (a symlink above all) is ever written through. Returns the descriptor, or -1
    // and one log line.
    static int createTempFileBeside(const std::string& target, std::string& tempPath);
    // Flushes and closes fd, renames tempPath over target and flushes the folder, so the new file survives a
    // crash whole; on failure tempPath is removed and one log line names target.
    bool commitTempFile(int fd, const std::string& tempPath, const std::string& target) const;
    // Creates the folder and its parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    bool renameFile(const std::string& oldPath, const std::string& newPath) const;
    bool removeFile(const std::string& path) const;

    // Property lists, XML or binary (libplist). Mapping: dict -> ValueMap, array -> ValueVector,
    // string -> STRING, integer -> INTEGER, real -> DOUBLE, boolean -> BOOLEAN, data -> STRING holding
    // the raw bytes (not base64), date -> DOUBLE seconds since the Unix epoch, uid -> INTEGER.
    // A root of the other container type, or a file that is not a plist, gives an empty result.
    ValueMap getValueMapFromFile(const std::string& filename) const;
    ValueVector getValueVectorFromFile(const std::string& filename) const;
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    // The whole plist as one Value (null when unreadable); `what` names it in the log line.
    static Value parsePlist(const char* data, size_t size, const std::string& what);

private:
    FileUtils();
    bool readFile(const std::string& filename, std::string& out) const;

    std::string _assetsRoot;
    std::vector<std::string> _searchPaths;
    std::string _writablePath;
    mutable std::unordered_map<std::string, std::string> _fullPathCache;
};

} // namespace engine
