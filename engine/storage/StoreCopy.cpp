// Reading a store copy without trusting it; see StoreCopy.h.
#include "engine/storage/StoreCopy.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <strings.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::storecopy {

// Nothing a file's schema carries runs on our connections: no triggers, no views, no functions of the schema's
// choosing, no writes to the schema itself. The game's own store uses none of these.
void harden(sqlite3* db)
{
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
}

namespace {

std::string oneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// A key or text value that would not stay one field of a `--dump-store` line, or is far beyond any of ours.
bool plainText(const std::string& text, size_t limit)
{
    if (text.size() > limit) return false;
    for (char c : text)
        if (c == '\0' || c == '\t' || c == '\n' || c == '\r') return false;
    return true;
}

// One row of the copy as the game writes rows: a plain key, a known type and a value of that type's class.
std::string readRow(sqlite3_stmt* stmt, Row& row)
{
    if (sqlite3_column_type(stmt, 0) != SQLITE_TEXT) return "a key that is not text";
    const char* key = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    row.key.assign(key ? key : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    if (row.key.empty() || !plainText(row.key, 200)) return "a key that is not one of ours";
    if (sqlite3_column_type(stmt, 1) != SQLITE_INTEGER) return row.key + " has no type";
    const int64_t type = sqlite3_column_int64(stmt, 1);
    if (type < 0 || type > 4) return row.key + " has an unknown type " + std::to_string(type);
    row.type = static_cast<int>(type);
    row.sqlType = sqlite3_column_type(stmt, 2);
    // The type codes of the file format: 0 integer, 1 float, 2 double, 3 bool, 4 string.
    const bool integer = type == 0, boolean = type == 3, real = type == 1 || type == 2, text = type == 4;
    switch (row.sqlType) {
    case SQLITE_INTEGER:
        row.i = sqlite3_column_int64(stmt, 2);
        if (integer || (boolean && (row.i == 0 || row.i == 1))) return {};
        break;
    case SQLITE_FLOAT:
        row.d = sqlite3_column_double(stmt, 2);
        if (real) return {};
        break;
    case SQLITE_NULL:  // a NaN
        if (real) return {};
        break;
    case SQLITE_TEXT: {
        const char* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
        row.s.assign(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 2)));
        if (text && plainText(row.s, 64 * 1024)) return {};
        break;
    }
    default: break;
    }
    return row.key + " holds a value that is not of its type";
}

} // namespace

// The bytes are taken into memory, so what is checked is what is restored whatever a sync client does to the file
// meanwhile, and opened there read-only.
std::string read(const std::string& source, size_t maxBytes, size_t maxRows, std::vector<Row>& rows)
{
    int fd = ::open(source.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::strerror(errno);
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return "not a regular file";
    }
    if (static_cast<uint64_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return std::to_string(st.st_size) + " bytes, more than a store copy may have (" +
               std::to_string(maxBytes) + ")";
    }
    const size_t size = static_cast<size_t>(st.st_size);
    unsigned char* bytes = static_cast<unsigned char*>(sqlite3_malloc64(size ? size : 1));
    size_t got = 0;
    while (bytes && got < size) {
        ssize_t n = ::read(fd, bytes + got, size - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!bytes) return "out of memory";
    if (got != size || size < 100 || std::memcmp(bytes, "SQLite format 3", 16) != 0) {
        sqlite3_free(bytes);
        return "not a store copy";
    }
    // A copy left in WAL mode is read as one self-contained file: memory has no log to look in.
    if (bytes[18] == 2) bytes[18] = 1;
    if (bytes[19] == 2) bytes[19] = 1;

    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_free(bytes);
        sqlite3_close_v2(db);
        return "no memory database";
    }
    harden(db);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    int rc = sqlite3_deserialize(db, "main", bytes, static_cast<sqlite3_int64>(size), static_cast<sqlite3_int64>(size),
                                 SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    std::string why;
    sqlite3_stmt* stmt = nullptr;
    auto fail = [&](const std::string& reason) {
        if (why.empty()) why = reason;
    };
    if (rc != SQLITE_OK) fail(sqlite3_errmsg(db));
    if (why.empty() && sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &stmt, nullptr) == SQLITE_OK) {
        const unsigned char* text = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_text(stmt, 0) : nullptr;
        std::string result = text ? reinterpret_cast<const char*>(text) : sqlite3_errmsg(db);
        if (result != "ok") fail(result);
    } else {
        fail(sqlite3_errmsg(db));
    }
    sqlite3_finalize(stmt);
    stmt = nullptr;
    // Only a plain table named kv is read; a view or a virtual table of that name is not our table.
    if (why.empty()) {
        if (sqlite3_prepare_v2(db, "SELECT type, sql FROM sqlite_schema WHERE name = 'kv'", -1, &stmt, nullptr) !=
            SQLITE_OK)
            fail(sqlite3_errmsg(db));
        else if (sqlite3_step(stmt) != SQLITE_ROW)
            fail("no kv table");
        else {
            const unsigned char* type = sqlite3_column_text(stmt, 0);
            const unsigned char* sql = sqlite3_column_text(stmt, 1);
            if (!type || std::strcmp(reinterpret_cast<const char*>(type), "table") != 0 || !sql ||
                strncasecmp(reinterpret_cast<const char*>(sql), "CREATE TABLE", 12) != 0)
                fail("kv is not a plain table");
        }
        sqlite3_finalize(stmt);
        stmt = nullptr;
    }
    if (why.empty() && sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &stmt, nullptr) != SQLITE_OK)
        fail(std::string("kv is not shaped like ours: ") + sqlite3_errmsg(db));
    std::map<std::string, bool> seen;
    while (why.empty()) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            fail(sqlite3_errmsg(db));
            break;
        }
        if (rows.size() >= maxRows) {
            fail("more than " + std::to_string(maxRows) + " rows");
            break;
        }
        Row row;
        fail(readRow(stmt, row));
        if (!why.empty()) break;
        if (!seen.emplace(row.key, true).second) fail(row.key + " appears twice");
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    sqlite3_close_v2(db);
    return oneLine(why);
}

} // namespace engine::storecopy
