// Reading a store copy that is outside input (the cloud copy a sync client shares): its `kv` rows, each checked
// to be a row of ours, read from the file's bytes held in memory on a connection that runs nothing of the file's
// schema. UserDefault's restore is built on it; nothing else needs it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct sqlite3;

namespace engine::storecopy {

// One row as stored: the type code and the value in its SQLite storage class (a NULL float is a NaN).
struct Row {
    std::string key;
    int type = 0;
    int sqlType = 0;
    int64_t i = 0;
    double d = 0.0;
    std::string s;
};

// Turns off on db whatever a file's schema could make run: triggers, views, schema functions that are not
// innocuous, extensions and writes to the schema.
void harden(sqlite3* db);

// The rows of the copy at path, at most maxBytes long and maxRows rows; why it is refused, or "".
std::string read(const std::string& path, size_t maxBytes, size_t maxRows, std::vector<Row>& rows);

} // namespace engine::storecopy
