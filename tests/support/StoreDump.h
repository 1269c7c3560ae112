// The store as `--dump-store` prints it, one key<TAB>type<TAB>value line a key, read back so the end-to-end tests
// can ask for a key's type and value. Lines without both tabs are not store lines and are passed over.
#pragma once

#include <map>
#include <sstream>
#include <string>

namespace testsupport {

class StoreDump {
public:
    struct Entry {
        std::string type;
        std::string value;
    };

    explicit StoreDump(const std::string& printed)
    {
        std::istringstream in(printed);
        for (std::string line; std::getline(in, line);) {
            const size_t a = line.find('\t');
            const size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
            if (b == std::string::npos) continue;
            _entries[line.substr(0, a)] = {line.substr(a + 1, b - a - 1), line.substr(b + 1)};
        }
    }

    bool has(const std::string& key) const { return _entries.count(key) != 0; }
    // "" for a key the store does not hold.
    std::string type(const std::string& key) const { return find(key).type; }
    std::string value(const std::string& key) const { return find(key).value; }
    // The value read as a number (a value that is none throws, failing the test); `absent` when the key is missing.
    double number(const std::string& key, double absent) const { return has(key) ? std::stod(value(key)) : absent; }
    const std::map<std::string, Entry>& entries() const { return _entries; }

private:
    const Entry& find(const std::string& key) const
    {
        static const Entry kNone;
        auto it = _entries.find(key);
        return it == _entries.end() ? kNone : it->second;
    }

    std::map<std::string, Entry> _entries;
};

} // namespace testsupport
