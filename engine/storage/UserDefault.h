// The persistent key-value store: one SQLite database, one row per key with its type, written through at each set.
// A Batch groups sets into one transaction so a whole-state save lands entirely or not at all. A set that would
// store what the row already holds writes nothing, so saving a whole state costs only the keys that changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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
    // Opens the store at path for reading only: nothing is created, repaired, moved aside or written, so a store
    // on read-only media can be listed and checked. False (and one log line) when the file cannot be read.
    static bool openReadOnly(const std::string& path);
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

    // Every object of the file's schema that the game did not make (triggers, views, other tables, a `kv`
    // shaped otherwise), one line each; empty for the game's own store.
    std::vector<std::string> foreignSchema();

    // Where a stored value's bytes came from, for the load's repairs: a value of the wrong kind is read as
    // something, and the log should say what was there.
    enum class StoredAs { Missing, Integer, Real, Text, Blob, Null };
    // raw, when given, gets a text's or a blob's bytes as they are stored (reads convert them to the row's type).
    StoredAs storedAsForKey(const char* key, std::string* raw = nullptr);

    // A consistent copy of the whole store written to path (SQLite online backup into a temporary file beside
    // it, flushed, then renamed over it), so a reader sees the old copy or the new one. False (and one log line)
    // when there is no store, a batch is open or the copy cannot be written.
    bool backupTo(const std::string& path);
    // The copy's rows as a check sees them; returns why they are refused, or "" to take them.
    using RowCheck = std::function<std::string(const std::vector<Entry>&)>;
    // Replaces every row with the `kv` rows of the store copy at path, in one transaction: the store holds
    // either its old contents or the copy's. The copy is outside input: it is read from memory, read-only, with
    // nothing of its schema run or copied (no triggers, views or functions of its own), every row must be a
    // well-formed row of ours and then pass check. Anything else (too big, unreadable, malformed, refused) is
    // logged and nothing changes.
    bool restoreFrom(const std::string& path, const RowCheck& check = {});
    static constexpr size_t kMaxCopyBytes = 8u << 20;  // a full collection's store is about 100 KB
    static constexpr size_t kMaxCopyRows = 20000;

    // True while some set has not reached the disk (a commit failed: a full disk, an I/O error). Those values
    // are still what reads give, so the game loses nothing while it runs; each later commit carries them.
    bool writesPending() const;
    // Tries to write the pending values now (not inside a batch); true when nothing is pending afterwards.
    bool retryPending();

    // Faults for tests, counted over commits (each batch's, and each set outside a batch): commits numbered
    // failFrom .. failFrom + failCount - 1 fail as on a full disk; the process raises SIGKILL at commit killAt,
    // just before it when killBeforeCommit, else just after it. 0 turns a fault off.
    struct TestFaults {
        uint64_t failFrom = 0, failCount = 0;
        uint64_t killAt = 0;
        bool killBeforeCommit = false;
    };
    static void setTestFaults(const TestFaults& faults);
    // Commits tried by every store of this process so far.
    static uint64_t commitsTried();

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
