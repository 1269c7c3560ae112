// UserDefault over SQLite: WAL mode, one table `kv` (key, type, value), cached prepared statements.
// A file that is not a readable store of ours is renamed aside (never deleted) and a fresh one started.
#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/storage/StoreCopy.h"

#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <strings.h>
#include <csignal>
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
    bool blob = false;  // s holds a blob's bytes (read as text everywhere but in storedAsForKey)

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
        out.blob = out.sqlType == SQLITE_BLOB;
        out.sqlType = SQLITE_TEXT;
        break;
    }
    default: break;
    }
}

UserDefault* g_instance = nullptr;
int g_batchDepth = 0;
uint64_t g_rowsWritten = 0;
uint64_t g_commitsTried = 0;
UserDefault::TestFaults g_faults;

// The table the game makes, as SQLite keeps its definition in the schema.
const char* const kTableSql = "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)";


// A path as an SQLite URI (for ?immutable=1): the characters a URI gives meaning to are escaped.
std::string fileUri(const std::string& path)
{
    std::string uri = "file:";
    for (char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
            uri += buf;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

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
    Stored stored() const
    {
        Stored out;
        out.sqlType = sqlType;
        out.i = i;
        out.d = d;
        out.s = s;
        out.type = typeFromCode(type);
        return out;
    }
};

// Binds one row to an insert-or-update statement taking (key, type, value).
void bindRow(sqlite3_stmt* stmt, const std::string& key, const Held& held)
{
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(stmt, 2, held.type);
    switch (held.sqlType) {
    case SQLITE_INTEGER: sqlite3_bind_int64(stmt, 3, held.i); break;
    case SQLITE_FLOAT: sqlite3_bind_double(stmt, 3, held.d); break;
    case SQLITE_TEXT:
        sqlite3_bind_text(stmt, 3, held.s.data(), static_cast<int>(held.s.size()), SQLITE_STATIC);
        break;
    default: sqlite3_bind_null(stmt, 3); break;
    }
}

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
    // Every row as the game last set it: read once at open and kept in step with each set, whether or not the
    // set has reached the disk yet.
    std::unordered_map<std::string, Held> rows;
    // Sets whose commit failed (nullopt: a delete), kept until a commit carries them; reads see them first.
    std::map<std::string, std::optional<Held>> pending;
    // The sets of the open transaction, which become pending if it does not commit.
    std::map<std::string, std::optional<Held>> txWrites;
    // A statement of the open transaction failed: it is rolled back whole at its end, never committed in part.
    bool txBroken = false;
    bool readOnly = false;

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
        for (const auto& [key, held] : pending) {
            if (held) rows[key] = *held;
            else rows.erase(key);
        }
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
        txWrites.clear();
        txBroken = false;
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
        storecopy::harden(db);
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
#ifdef __EMSCRIPTEN__
            // The browser's storage keeps a copy of each file of the folder: a WAL and its database could be
            // copied at different moments, a rollback journal is gone once its transaction is in.
            "PRAGMA journal_mode=DELETE",
#else
            "PRAGMA journal_mode=WAL",
#endif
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

    // Read-only: nothing created or changed. With no write-ahead log beside it the file alone is the whole store
    // and no game has it open (an open store keeps its log), so it is read as immutable: SQLite then makes no
    // log or shared-memory file, which read-only media could not hold. With a log, the log is read too.
    std::string tryOpenReadOnly(const std::string& file)
    {
        readOnly = true;
        const bool immutable = !fileExists(file + "-wal");
        const std::string name = immutable ? fileUri(file) : file;
        int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0), nullptr);
        std::string why;
        if (rc == SQLITE_OK) {
            storecopy::harden(db);
            sqlite3_busy_timeout(db, 2000);
            why = quickCheck();
            if (why == "ok") why = tableExists() ? prepareAll() : "no kv table";
            if (why.empty()) {
                path = file;
                loadRows();
                return {};
            }
        } else {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        }
        close();
        return why.empty() ? "unreadable" : why;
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
        if (!key) return false;
        if (!pending.empty()) {
            auto it = pending.find(key);
            if (it != pending.end()) {
                if (!it->second) return false;
                out = it->second->stored();
                return true;
            }
        }
        if (!getStmt) return false;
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

    // One statement of the open transaction; a failure breaks the transaction (it will not commit in part).
    void stepChange(const std::string& key, const std::optional<Held>& held)
    {
        sqlite3_stmt* stmt = held ? setStmt : deleteStmt;
        if (!stmt) txBroken = true;
        if (txBroken) return;
        if (held) bindRow(stmt, key, *held);
        else sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        int rc = sqlite3_step(stmt);
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc == SQLITE_DONE) {
            if (held || sqlite3_changes(db) > 0) ++g_rowsWritten;
            return;
        }
        txBroken = true;
        checkError(rc, held ? "write" : "delete", key.c_str());
    }

    // Sets or (held empty) deletes the row unless it already holds exactly this. Outside a batch the change is
    // a transaction of its own, so every change reaches the disk through commit().
    void change(const char* key, std::optional<Held> held)
    {
        if (!setStmt || !key || readOnly) return;
        auto it = rows.find(key);
        if (held ? it != rows.end() && it->second == *held : it == rows.end()) return;
        const bool own = !inTransaction;
        if (own) begin();
        if (inTransaction) {
            stepChange(key, held);
            txWrites[key] = held;
        } else {
            pending[key] = held;  // not even a transaction could begin: kept for the next commit
        }
        if (held) rows[key] = std::move(*held);
        else rows.erase(key);
        if (own) commit();
    }

    void write(const char* key, UserDefault::Type type, Held held)
    {
        held.type = typeCode(type);
        change(key, std::move(held));
    }

    void begin()
    {
        if (!beginStmt || inTransaction) return;
        int rc = sqlite3_step(beginStmt);
        sqlite3_reset(beginStmt);
        inTransaction = rc == SQLITE_DONE;
        txBroken = false;
        checkError(rc, "begin batch", "");
    }

    static bool failing(uint64_t commit)
    {
        return g_faults.failFrom > 0 && commit >= g_faults.failFrom && commit - g_faults.failFrom < g_faults.failCount;
    }

    void commit()
    {
        if (!commitStmt || !inTransaction) return;
        // What earlier failed commits left behind goes with this one, unless this one set it anew.
        for (const auto& [key, held] : pending)
            if (!txWrites.count(key)) stepChange(key, held);
        const uint64_t number = ++g_commitsTried;
        if (g_faults.killAt == number && g_faults.killBeforeCommit) std::raise(SIGKILL);
        int rc = SQLITE_ABORT;
        std::string why = "a statement of the transaction failed";
        if (!txBroken && failing(number)) {
            rc = SQLITE_FULL;
            why = sqlite3_errstr(rc);
        } else if (!txBroken) {
            rc = sqlite3_step(commitStmt);
            sqlite3_reset(commitStmt);
            if (rc != SQLITE_DONE) why = sqlite3_errmsg(db);
        }
        inTransaction = false;
        txBroken = false;
        if (rc == SQLITE_DONE) {
            pending.clear();
            txWrites.clear();
            if (g_faults.killAt == number) std::raise(SIGKILL);
            return;
        }
        if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        for (auto& [key, held] : txWrites) pending[key] = std::move(held);
        txWrites.clear();
        logAt(LogLevel::Error, "UserDefault: commit failed in %s: %s; %zu value%s kept in memory until a save succeeds",
              path.c_str(), why.c_str(), pending.size(), pending.size() == 1 ? "" : "s");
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

void UserDefault::setInteger64ForKey(const char* key, int64_t value)
{
    _impl->write(key, Type::Integer, integerRow(value));
}

void UserDefault::setFloatForKey(const char* key, float value)
{
    // A float widens to a double exactly, and SQLite keeps REAL as an 8-byte IEEE value: reads are bit-exact.
    _impl->write(key, Type::Float, realRow(static_cast<double>(value)));
}

void UserDefault::setDoubleForKey(const char* key, double value) { _impl->write(key, Type::Double, realRow(value)); }

void UserDefault::setBoolForKey(const char* key, bool value)
{
    _impl->write(key, Type::Bool, integerRow(value ? 1 : 0));
}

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

void UserDefault::deleteValueForKey(const char* key) { _impl->change(key, std::nullopt); }

std::vector<UserDefault::Entry> UserDefault::entries()
{
    std::vector<Entry> out;
    sqlite3_stmt* s = _impl->allStmt;
    if (!s) return out;
    const auto& pending = _impl->pending;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        Stored v;
        readColumns(s, 1, v);
        const char* key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!pending.empty() && pending.count(key ? key : "")) continue;
        out.push_back(Entry{key ? key : "", v.type, v.asString()});
    }
    sqlite3_reset(s);
    _impl->checkError(rc, "list", "*");
    if (!pending.empty()) {
        for (const auto& [key, held] : pending) {
            if (!held) continue;
            Stored v = held->stored();
            out.push_back(Entry{key, v.type, v.asString()});
        }
        std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    }
    return out;
}

UserDefault::StoredAs UserDefault::storedAsForKey(const char* key, std::string* raw)
{
    Stored v;
    if (!_impl->read(key, v)) return StoredAs::Missing;
    if (raw) *raw = v.s;
    if (v.blob) return StoredAs::Blob;
    switch (v.sqlType) {
    case SQLITE_INTEGER: return StoredAs::Integer;
    case SQLITE_FLOAT: return StoredAs::Real;
    case SQLITE_TEXT: return StoredAs::Text;
    default: return StoredAs::Null;
    }
}

bool UserDefault::writesPending() const { return !_impl->pending.empty(); }

bool UserDefault::retryPending()
{
    Impl& impl = *_impl;
    if (impl.pending.empty()) return true;
    if (impl.inTransaction || impl.readOnly) return false;
    impl.begin();
    impl.commit();
    return impl.pending.empty();
}

void UserDefault::setTestFaults(const TestFaults& faults) { g_faults = faults; }

uint64_t UserDefault::commitsTried() { return g_commitsTried; }

bool UserDefault::openReadOnly(const std::string& path)
{
    destroyInstance();
    g_instance = new UserDefault();
    std::string why = oneLine(g_instance->_impl->tryOpenReadOnly(path));
    g_instance->_impl->path = path;
    if (why.empty()) return true;
    logAt(LogLevel::Error, "UserDefault: cannot read %s (%s)", path.c_str(), why.c_str());
    return false;
}

std::vector<std::string> UserDefault::foreignSchema()
{
    std::vector<std::string> out;
    sqlite3* db = _impl->db;
    if (!db) return out;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY rowid", -1, &stmt,
                           nullptr) != SQLITE_OK) {
        out.push_back(std::string("the schema cannot be read: ") + sqlite3_errmsg(db));
        return out;
    }
    auto text = [&](int column) {
        const unsigned char* t = sqlite3_column_text(stmt, column);
        return std::string(t ? reinterpret_cast<const char*>(t) : "");
    };
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        const std::string type = text(0), name = text(1), table = text(2), sql = text(3);
        if (type == "table" && name == "kv" && sql == kTableSql) continue;
        if (type == "index" && name == "sqlite_autoindex_kv_1" && table == "kv" && sql.empty()) continue;
        std::string line = type + " '" + name + "'";
        if (table != name) line += " on '" + table + "'";
        out.push_back(oneLine(line + " is not the game's own" + (sql.empty() ? "" : ": " + sql)));
    }
    sqlite3_finalize(stmt);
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

bool UserDefault::restoreFrom(const std::string& source, const RowCheck& check)
{
    Impl& impl = *_impl;
    if (!impl.db || impl.readOnly) {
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
    std::vector<Held> rows;
    std::vector<std::string> keys;
    std::string why;
    {
        std::vector<storecopy::Row> read;
        why = storecopy::read(source, kMaxCopyBytes, kMaxCopyRows, read);
        for (storecopy::Row& r : read) {
            Held h;
            h.type = r.type;
            h.sqlType = r.sqlType;
            h.i = r.i;
            h.d = r.d;
            h.s = std::move(r.s);
            rows.push_back(std::move(h));
            keys.push_back(std::move(r.key));
        }
    }
    if (why.empty() && check) {
        std::vector<Entry> listed;
        listed.reserve(rows.size());
        for (size_t n = 0; n < rows.size(); ++n) {
            Stored v = rows[n].stored();
            listed.push_back(Entry{keys[n], v.type, v.asString()});
        }
        std::sort(listed.begin(), listed.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
        why = oneLine(check(listed));
    }
    // Into our own table, by our own statements, in one transaction: all the copy's rows or none.
    if (why.empty()) {
        impl.begin();
        if (!impl.inTransaction) why = "the store is busy";
        if (why.empty() && sqlite3_exec(impl.db, "DELETE FROM kv", nullptr, nullptr, nullptr) != SQLITE_OK)
            why = sqlite3_errmsg(impl.db);
        for (size_t n = 0; n < rows.size() && why.empty(); ++n) {
            bindRow(impl.setStmt, keys[n], rows[n]);
            int rc = sqlite3_step(impl.setStmt);
            sqlite3_reset(impl.setStmt);
            sqlite3_clear_bindings(impl.setStmt);
            if (rc != SQLITE_DONE) why = sqlite3_errmsg(impl.db);
        }
        int rc = why.empty() ? sqlite3_step(impl.commitStmt) : SQLITE_ABORT;
        sqlite3_reset(impl.commitStmt);
        impl.inTransaction = false;
        if (rc != SQLITE_DONE) {
            if (why.empty()) why = sqlite3_errmsg(impl.db);
            if (!sqlite3_get_autocommit(impl.db)) sqlite3_exec(impl.db, "ROLLBACK", nullptr, nullptr, nullptr);
        } else {
            impl.pending.clear();
        }
        impl.txWrites.clear();
        impl.txBroken = false;
        impl.loadRows();
    }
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
