// The persistent key-value store: one SQLite database, one row per key with its type, written through at each set.
// A Batch groups sets into one transaction so a whole-state save lands entirely or not at all. A set that would
// store what the row already holds writes nothing, so saving a whole state costs only the keys that changed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class UserDefault {
public:
    enum class Type { Integer, Float, Double, Bool, String };

    struct Entry {
        std::string key;
        Type type;
        std::string value;  // the value as text, as --dump-store prints it
    };

    // The store in the writable path (FileUtils), opened on first use.
    static UserDefault* getInstance();
    // Closes the current store and opens (or creates) the database at path; false when even a fresh one fails.
    static bool openAt(const std::string& path);
    // Closes the store; the next getInstance() opens the default path again.
    static void destroyInstance();
    // The file name used inside the writable path.
    static const char* defaultFileName() { return "grabbaroo.sqlite"; }

    // Reads give the default when the key is missing; a stored value of another type is converted.
    int getIntegerForKey(const char* key, int defaultValue = 0);
    int64_t getInteger64ForKey(const char* key, int64_t defaultValue = 0);
    float getFloatForKey(const char* key, float defaultValue = 0.0f);
    double getDoubleForKey(const char* key, double defaultValue = 0.0);
    bool getBoolForKey(const char* key, bool defaultValue = false);
    std::string getStringForKey(const char* key, const std::string& defaultValue = "");

    void setIntegerForKey(const char* key, int value);
    void setInteger64ForKey(const char* key, int64_t value);
    void setFloatForKey(const char* key, float value);
    void setDoubleForKey(const char* key, double value);
    void setBoolForKey(const char* key, bool value);
    void setStringForKey(const char* key, const std::string& value);

    bool hasKey(const char* key);
    // Rows written (inserted, updated or deleted) by every store of this process so far.
    static uint64_t rowsWritten();
    void deleteValueForKey(const char* key);
    // Every key, sorted by key.
    std::vector<Entry> entries();
    const std::string& path() const;

    // A consistent copy of the whole store written to path (SQLite online backup into a temporary file beside
    // it, flushed, then renamed over it), so a reader sees the old copy or the new one. False (and one log line)
    // when there is no store, a batch is open or the copy cannot be written.
    bool backupTo(const std::string& path);
    // Replaces every row with those of the store copy at path, in one transaction: the store holds either its
    // old contents or the copy's. A file that is not a readable store of ours is refused and nothing changes.
    bool restoreFrom(const std::string& path);

    // While a Batch lives, sets are collected in one transaction, committed when the outermost Batch ends.
    // Batches nest; a process that dies inside one leaves the store as it was before.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    ~UserDefault();

private:
    UserDefault();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace engine
