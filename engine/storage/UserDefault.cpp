// UserDefault over SQLite: WAL mode, one table `kv` (key, type, value), cached prepared statements.
// A file that is not a readable store of ours is renamed aside (never deleted) and a fresh one started.
#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <sqlite3.h>

#include <unordered_map>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Stored in the type column; the numbers are part of the file format.
int typeCode(UserDefault::Type t)
{
    switch (t) {
    case UserDefault::Type::Integer: return 0;
    case UserDefault::Type::Float: return 1;
    case UserDefault::Type::Double: return 2;
    case UserDefault::Type::Bool: return 3;
    case UserDefault::Type::String: return 4;
    }
    return 4;
}

UserDefault::Type typeFromCode(int code)
{
    switch (code) {
    case 0: return UserDefault::Type::Integer;
    case 1: return UserDefault::Type::Float;
    case 2: return UserDefault::Type::Double;
    case 3: return UserDefault::Type::Bool;
    default: return UserDefault::Type::String;
    }
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

int64_t clampToInt64(double d)
{
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);
}

// One stored value as SQLite returned it, converted on request.
struct Stored {
    int sqlType = SQLITE_NULL;
    int64_t i = 0;
    double d = 0.0;
    std::string s;
    UserDefault::Type type = UserDefault::Type::String;

    int64_t asInt64() const
    {
        switch (sqlType) {
        case SQLITE_INTEGER: return i;
        case SQLITE_FLOAT: return clampToInt64(d);
        case SQLITE_TEXT: return std::strtoll(s.c_str(), nullptr, 10);
        default: return 0;
        }
    }
    double asDouble() const
    {
        switch (sqlType) {
        case SQLITE_INTEGER: return static_cast<double>(i);
        case SQLITE_FLOAT: return d;
        case SQLITE_TEXT: return std::strtod(s.c_str(), nullptr);
        // SQLite stores a NaN as NULL; a float or double row holding NULL was a NaN.
        default:
            return (type == UserDefault::Type::Float || type == UserDefault::Type::Double)
                       ? std::numeric_limits<double>::quiet_NaN()
                       : 0.0;
        }
    }
    bool asBool() const
    {
        if (sqlType == SQLITE_TEXT)
            return strcasecmp(s.c_str(), "true") == 0 || strcasecmp(s.c_str(), "yes") == 0 ||
                   std::strtod(s.c_str(), nullptr) != 0.0;
        if (sqlType == SQLITE_FLOAT) return d != 0.0;
        return asInt64() != 0;
    }
    std::string asString() const
    {
        char buf[64];
        switch (type) {
        case UserDefault::Type::Bool: return asBool() ? "true" : "false";
        case UserDefault::Type::Float:
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(static_cast<float>(asDouble())));
            return buf;
        case UserDefault::Type::Double: std::snprintf(buf, sizeof buf, "%.17g", asDouble()); return buf;
        case UserDefault::Type::Integer: return std::to_string(asInt64());
        case UserDefault::Type::String: break;
        }
        if (sqlType == SQLITE_INTEGER) return std::to_string(i);
        if (sqlType == SQLITE_FLOAT) {
            std::snprintf(buf, sizeof buf, "%.17g", d);
            return buf;
        }
        return s;
    }
};

// Reads the (type, value) columns starting at `first`, touching only the accessor of the value's own
// storage class so SQLite converts nothing behind our back.
void readColumns(sqlite3_stmt* stmt, int first, Stored& out)
{
    out.type = typeFromCode(sqlite3_column_int(stmt, first));
    out.sqlType = sqlite3_column_type(stmt, first + 1);
    switch (out.sqlType) {
    case SQLITE_INTEGER: out.i = sqlite3_column_int64(stmt, first + 1); break;
    case SQLITE_FLOAT: out.d = sqlite3_column_double(stmt, first + 1); break;
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
        const char* bytes = static_cast<const char*>(sqlite3_column_blob(stmt, first + 1));
        out.s.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, first + 1)));
        out.sqlType = SQLITE_TEXT;
        break;
    }
    default: break;
    }
}

UserDefault* g_instance = nullptr;
int g_batchDepth = 0;
uint64_t g_rowsWritten = 0;

// What the row of a key holds, as SQLite keeps it: the type code and the value in its storage class.
struct Held {
    int type = 0;
    int sqlType = SQLITE_NULL;
    int64_t i = 0;
    double d = 0;
    std::string s;
    bool operator==(const Held& o) const
    {
        if (type != o.type || sqlType != o.sqlType) return false;
        switch (sqlType) {
        case SQLITE_INTEGER: return i == o.i;
        // Bit for bit: 0.0 and -0.0 are different values to a reader.
        case SQLITE_FLOAT: return std::memcmp(&d, &o.d, sizeof d) == 0;
        case SQLITE_TEXT: return s == o.s;
        default: return true;
        }
    }
};

} // namespace

struct UserDefault::Impl {
    std::string path;
    sqlite3* db = nullptr;
    bool inTransaction = false;
    sqlite3_stmt* getStmt = nullptr;
    sqlite3_stmt* setStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    sqlite3_stmt* allStmt = nullptr;
    sqlite3_stmt* beginStmt = nullptr;
    sqlite3_stmt* commitStmt = nullptr;
    // Every row as the database holds it, read once at open and kept in step with each write.
    std::unordered_map<std::string, Held> rows;

    ~Impl() { close(); }

    void loadRows()
    {
        rows.clear();
        if (!allStmt) return;
        while (sqlite3_step(allStmt) == SQLITE_ROW) {
            const char* key = reinterpret_cast<const char*>(sqlite3_column_text(allStmt, 0));
            if (!key) continue;
            Held h;
            h.type = sqlite3_column_int(allStmt, 1);
            h.sqlType = sqlite3_column_type(allStmt, 2);
            if (h.sqlType == SQLITE_INTEGER) h.i = sqlite3_column_int64(allStmt, 2);
            else if (h.sqlType == SQLITE_FLOAT) h.d = sqlite3_column_double(allStmt, 2);
            else if (h.sqlType == SQLITE_TEXT || h.sqlType == SQLITE_BLOB) {
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(allStmt, 2));
                h.s.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(allStmt, 2)));
                h.sqlType = SQLITE_TEXT;
            }
            rows[key] = std::move(h);
        }
        sqlite3_reset(allStmt);
    }

    void close()
    {
        if (inTransaction) commit();
        for (sqlite3_stmt** s : {&getStmt, &setStmt, &deleteStmt, &allStmt, &beginStmt, &commitStmt}) {
            sqlite3_finalize(*s);
            *s = nullptr;
        }
        if (db) sqlite3_close_v2(db);
        db = nullptr;
        rows.clear();
    }

    // Set by tryOpen when the file is there but is not a store we can read (as opposed to a file we
    // may not open right now: no permission, busy, out of space), which is left where it is.
    bool damaged = false;

    static bool isDamage(int rc)
    {
        int primary = rc & 0xff;
        return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
    }

    // Opens path as our store; on failure returns a reason and leaves the connection closed.
    std::string tryOpen(const std::string& file)
    {
        damaged = false;
        int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            close();
            return why;
        }
        sqlite3_busy_timeout(db, 2000);
        // quick_check reads every page, so a damaged file is caught here rather than mid-game, and
        // before anything below writes to it: a file we move aside keeps the bytes it had.
        std::string check = quickCheck();
        if (check != "ok") {
            close();
            return check;
        }

        // Our table, if the file already has one, must fit our statements: checked before anything is written.
        bool hasTable = tableExists();
        if (hasTable) {
            std::string why = prepareAll();
            if (!why.empty()) return why;
        }
        const char* setup[] = {
            "PRAGMA journal_mode=WAL",
            "PRAGMA synchronous=FULL",
            "CREATE TABLE IF NOT EXISTS kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
        };
        for (const char* sql : setup) {
            if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
                damaged = isDamage(sqlite3_errcode(db));
                std::string why = sqlite3_errmsg(db);
                close();
                return why;
            }
        }
        if (!hasTable) {
            std::string why = prepareAll();
            if (!why.empty()) return why;
        }
        path = file;
        loadRows();
        return {};
    }

    bool tableExists()
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'kv'", -1, &stmt,
                               nullptr) != SQLITE_OK)
            return false;
        bool found = sqlite3_step(stmt) == SQLITE_ROW;
        sqlite3_finalize(stmt);
        return found;
    }

    // Prepares the cached statements; on failure closes the connection and says why.
    std::string prepareAll()
    {
        struct {
            sqlite3_stmt** stmt;
            const char* sql;
        } statements[] = {
            {&getStmt, "SELECT type, value FROM kv WHERE key = ?1"},
            {&setStmt, "INSERT INTO kv (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
            {&deleteStmt, "DELETE FROM kv WHERE key = ?1"},
            {&allStmt, "SELECT key, type, value FROM kv ORDER BY key"},
            {&beginStmt, "BEGIN IMMEDIATE"},
            {&commitStmt, "COMMIT"},
        };
        for (auto& s : statements) {
            int rc = sqlite3_prepare_v3(db, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.stmt, nullptr);
            if (rc != SQLITE_OK) {
                // A plain SQL error here means the table is not shaped like ours.
                damaged = rc == SQLITE_ERROR || isDamage(rc);
                std::string why = std::string(damaged ? "wrong schema: " : "") + sqlite3_errmsg(db);
                close();
                return why;
            }
        }
        return {};
    }

    std::string quickCheck()
    {
        sqlite3_stmt* stmt = nullptr;
        int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr);
        if (rc != SQLITE_OK) {
            damaged = isDamage(rc);
            return sqlite3_errmsg(db);
        }
        std::string result;
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            result = text ? reinterpret_cast<const char*>(text) : "";
            damaged = result != "ok";
        } else {
            damaged = isDamage(rc);
            result = sqlite3_errmsg(db);
        }
        sqlite3_finalize(stmt);
        return result;
    }

    // Renames the file (and its WAL and shared-memory companions) to the first free "<name>.corrupt-N".
    static bool moveAside(const std::string& file, std::string& movedTo)
    {
        for (int n = 1; n < 10000; ++n) {
            std::string target = file + ".corrupt-" + std::to_string(n);
            if (fileExists(target)) continue;
            if (std::rename(file.c_str(), target.c_str()) != 0) return false;
            for (const char* suffix : {"-wal", "-shm"}) {
                std::string side = file + suffix;
                if (fileExists(side)) std::rename(side.c_str(), (target + suffix).c_str());
            }
            movedTo = target;
            return true;
        }
        return false;
    }

    bool open(const std::string& file)
    {
        std::string why = oneLine(tryOpen(file));
        if (why.empty()) return true;
        if (damaged && fileExists(file)) {
            std::string movedTo;
            if (moveAside(file, movedTo))
                logAt(LogLevel::Error, "UserDefault: cannot read %s (%s); moved it to %s and started a fresh store",
                      file.c_str(), why.c_str(), movedTo.c_str());
            else
                logAt(LogLevel::Error, "UserDefault: cannot read %s (%s) and cannot move it aside: %s", file.c_str(),
                      why.c_str(), std::strerror(errno));
            why = tryOpen(file);
            if (why.empty()) return true;
        }
        // The game must keep running: fall back to a store that lives only as long as the process.
        logAt(LogLevel::Error, "UserDefault: cannot open %s (%s); keeping values in memory only", file.c_str(),
              why.c_str());
        if (!tryOpen(":memory:").empty()) db = nullptr;
        path = file;
        return false;
    }

    // A statement that hits a damaged file mid-run: move it aside and carry on with a fresh one.
    void checkError(int rc, const char* what, const char* key)
    {
        if (rc == SQLITE_DONE || rc == SQLITE_ROW || rc == SQLITE_OK) return;
        logAt(LogLevel::Error, "UserDefault: %s '%s' failed in %s: %s", what, key, path.c_str(),
              db ? sqlite3_errmsg(db) : "no database");
        if (isDamage(rc) && path != ":memory:") {
            std::string file = path;
            inTransaction = false;
            close();
            open(file);
            if (g_batchDepth > 0) begin();
        }
    }

    bool read(const char* key, Stored& out)
    {
        if (!getStmt || !key) return false;
        sqlite3_bind_text(getStmt, 1, key, -1, SQLITE_TRANSIENT);
        int rc = sqlite3_step(getStmt);
        bool found = rc == SQLITE_ROW;
        if (found) {
            readColumns(getStmt, 0, out);
        }
        sqlite3_reset(getStmt);
        sqlite3_clear_bindings(getStmt);
        if (!found) checkError(rc, "read", key);
        return found;
    }

    // Writes the row unless it already holds exactly this; held.type is filled in here.
    void write(const char* key, UserDefault::Type type, Held held)
    {
        if (!setStmt || !key) return;
        held.type = typeCode(type);
        auto it = rows.find(key);
        if (it != rows.end() && it->second == held) return;
        // Every parameter is bound afresh and the statement reset before key and held go: no copies needed.
        sqlite3_bind_text(setStmt, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(setStmt, 2, held.type);
        switch (held.sqlType) {
        case SQLITE_INTEGER: sqlite3_bind_int64(setStmt, 3, held.i); break;
        case SQLITE_FLOAT: sqlite3_bind_double(setStmt, 3, held.d); break;
        case SQLITE_TEXT:
            sqlite3_bind_text(setStmt, 3, held.s.data(), static_cast<int>(held.s.size()), SQLITE_STATIC);
            break;
        default: sqlite3_bind_null(setStmt, 3); break;
        }
        int rc = sqlite3_step(setStmt);
        sqlite3_reset(setStmt);
        if (rc == SQLITE_DONE) {
            ++g_rowsWritten;
            if (it != rows.end()) it->second = std::move(held);
            else rows.emplace(key, std::move(held));
        } else {
            if (it != rows.end()) rows.erase(it);  // no longer known: the next set of this key writes
            checkError(rc, "write", key);
        }
    }

    void begin()
    {
        if (!beginStmt || inTransaction) return;
        int rc = sqlite3_step(beginStmt);
        sqlite3_reset(beginStmt);
        inTransaction = rc == SQLITE_DONE;
        checkError(rc, "begin batch", "");
    }

    void commit()
    {
        if (!commitStmt || !inTransaction) return;
        int rc = sqlite3_step(commitStmt);
        sqlite3_reset(commitStmt);
        inTransaction = false;
        if (rc != SQLITE_DONE) {
            logAt(LogLevel::Error, "UserDefault: commit failed in %s: %s", path.c_str(), sqlite3_errmsg(db));
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            loadRows();  // the rows went back to what they were
        }
    }
};

UserDefault::UserDefault() : _impl(std::make_unique<Impl>()) {}

UserDefault::~UserDefault() = default;

UserDefault* UserDefault::getInstance()
{
    if (!g_instance) {
        std::string dir = FileUtils::getInstance()->getWritablePath();
        FileUtils::getInstance()->createDirectory(dir);
        openAt(dir + defaultFileName());
    }
    return g_instance;
}

bool UserDefault::openAt(const std::string& path)
{
    destroyInstance();
    size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && slash > 0) FileUtils::getInstance()->createDirectory(path.substr(0, slash));
    g_instance = new UserDefault();
    bool ok = g_instance->_impl->open(path);
    if (g_batchDepth > 0) g_instance->_impl->begin();
    return ok;
}

void UserDefault::destroyInstance()
{
    delete g_instance;
    g_instance = nullptr;
}

const std::string& UserDefault::path() const { return _impl->path; }

int UserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    // Wider values keep their low 32 bits, as a 32-bit store would have kept them.
    return static_cast<int>(getInteger64ForKey(key, defaultValue));
}

int64_t UserDefault::getInteger64ForKey(const char* key, int64_t defaultValue)
{
    Stored v;
    return _impl->read(key, v) ? v.asInt64() : defaultValue;
}

float UserDefault::getFloatForKey(const char* key, float defaultValue)
{
    Stored v;
    return _impl->read(key, v) ? static_cast<float>(v.asDouble()) : defaultValue;
}

double UserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    Stored v;
    return _impl->read(key, v) ? v.asDouble() : defaultValue;
}

bool UserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    Stored v;
    return _impl->read(key, v) ? v.asBool() : defaultValue;
}

std::string UserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    Stored v;
    return _impl->read(key, v) ? v.asString() : defaultValue;
}

void UserDefault::setIntegerForKey(const char* key, int value) { setInteger64ForKey(key, value); }

namespace {
Held integerRow(int64_t value)
{
    Held h;
    h.sqlType = SQLITE_INTEGER;
    h.i = value;
    return h;
}

Held realRow(double value)
{
    // SQLite keeps a NaN as NULL.
    Held h;
    h.sqlType = std::isnan(value) ? SQLITE_NULL : SQLITE_FLOAT;
    h.d = std::isnan(value) ? 0.0 : value;
    return h;
}
} // namespace

void UserDefault::setInteger64ForKey(const char* key, int64_t value) { _impl->write(key, Type::Integer, integerRow(value)); }

void UserDefault::setFloatForKey(const char* key, float value)
{
    // A float widens to a double exactly, and SQLite keeps REAL as an 8-byte IEEE value: reads are bit-exact.
    _impl->write(key, Type::Float, realRow(static_cast<double>(value)));
}

void UserDefault::setDoubleForKey(const char* key, double value) { _impl->write(key, Type::Double, realRow(value)); }

void UserDefault::setBoolForKey(const char* key, bool value) { _impl->write(key, Type::Bool, integerRow(value ? 1 : 0)); }

void UserDefault::setStringForKey(const char* key, const std::string& value)
{
    Held h;
    h.sqlType = SQLITE_TEXT;
    h.s = value;
    _impl->write(key, Type::String, std::move(h));
}

uint64_t UserDefault::rowsWritten() { return g_rowsWritten; }

bool UserDefault::hasKey(const char* key)
{
    Stored v;
    return _impl->read(key, v);
}

void UserDefault::deleteValueForKey(const char* key)
{
    sqlite3_stmt* s = _impl->deleteStmt;
    if (!s || !key) return;
    sqlite3_bind_text(s, 1, key, -1, SQLITE_TRANSIENT);
    int rc = sqlite3_step(s);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (sqlite3_changes(_impl->db) > 0) ++g_rowsWritten;
    _impl->rows.erase(key);
    _impl->checkError(rc, "delete", key);
}

std::vector<UserDefault::Entry> UserDefault::entries()
{
    std::vector<Entry> out;
    sqlite3_stmt* s = _impl->allStmt;
    if (!s) return out;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Stored v;
        readColumns(s, 1, v);
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        out.push_back(Entry{key ? key : "", v.type, v.asString()});
    }
    sqlite3_reset(s);
    _impl->checkError(rc, "list", "*");
    return out;
}

namespace {

// Flushes a file (or a folder, after a rename in it) to the disk; false when it cannot be opened or synced.
bool syncPath(const std::string& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Copies every page of from's main database into to's, in one step (one transaction on the destination).
int copyPages(sqlite3* to, sqlite3* from)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup) return sqlite3_errcode(to);
    int rc = sqlite3_backup_step(backup, -1);
    int finish = sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) return rc == SQLITE_OK ? SQLITE_ERROR : rc;
    return finish;
}

} // namespace

bool UserDefault::backupTo(const std::string& target)
{
    Impl& impl = *_impl;
    if (!impl.db) {
        logAt(LogLevel::Error, "UserDefault: no store to copy to %s", target.c_str());
        return false;
    }
    if (impl.inTransaction) {
        logAt(LogLevel::Error, "UserDefault: not copied to %s while a save is in progress", target.c_str());
        return false;
    }
    FileUtils::getInstance()->createDirectory(folderOf(target));
    const std::string temp = target + ".tmp-" + std::to_string(::getpid());
    std::remove(temp.c_str());
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(temp.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    std::string why;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(copy, 2000);
        rc = copyPages(copy, impl.db);
        // The copy is one self-contained file: no write-ahead log beside it.
        if (rc == SQLITE_OK) rc = sqlite3_exec(copy, "PRAGMA journal_mode=DELETE", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(copy);
    } else {
        why = copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc);
    }
    sqlite3_close_v2(copy);
    if (rc == SQLITE_OK && !syncPath(temp)) {
        rc = SQLITE_IOERR;
        why = std::strerror(errno);
    }
    if (rc == SQLITE_OK && std::rename(temp.c_str(), target.c_str()) != 0) {
        rc = SQLITE_IOERR;
        why = std::strerror(errno);
    }
    if (rc != SQLITE_OK) {
        std::remove(temp.c_str());
        logAt(LogLevel::Error, "UserDefault: cannot copy %s to %s: %s", impl.path.c_str(), target.c_str(),
              oneLine(why).c_str());
        return false;
    }
    syncPath(folderOf(target));
    return true;
}

bool UserDefault::restoreFrom(const std::string& source)
{
    Impl& impl = *_impl;
    if (!impl.db) {
        logAt(LogLevel::Error, "UserDefault: no store to restore %s into", source.c_str());
        return false;
    }
    if (impl.inTransaction) {
        logAt(LogLevel::Error, "UserDefault: %s not restored while a save is in progress", source.c_str());
        return false;
    }
    if (!fileExists(source)) {
        logAt(LogLevel::Error, "UserDefault: no store copy at %s", source.c_str());
        return false;
    }
    // The copy is checked the way a store is checked when it is opened, and must have our table.
    Impl copy;
    std::string why;
    int rc = sqlite3_open_v2(source.c_str(), &copy.db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        why = copy.db ? sqlite3_errmsg(copy.db) : sqlite3_errstr(rc);
    } else {
        why = copy.quickCheck();
        if (why == "ok") why = copy.tableExists() ? copy.prepareAll() : "no kv table";
        else if (why.empty()) why = "unreadable";
    }
    if (why.empty()) {
        rc = copyPages(impl.db, copy.db);
        if (rc != SQLITE_OK) why = sqlite3_errmsg(impl.db);
    }
    copy.close();
    impl.loadRows();
    if (!why.empty()) {
        logAt(LogLevel::Error, "UserDefault: cannot restore %s from %s: %s", impl.path.c_str(), source.c_str(),
              oneLine(why).c_str());
        return false;
    }
    return true;
}

UserDefault::Batch::Batch()
{
    if (g_batchDepth++ == 0) UserDefault::getInstance()->_impl->begin();
}

UserDefault::Batch::~Batch()
{
    if (--g_batchDepth == 0 && g_instance) g_instance->_impl->commit();
}

} // namespace engine
