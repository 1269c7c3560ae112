// Property lists (XML or binary, through libplist) converted into Value trees for FileUtils.
// Depth is capped so a hostile file cannot exhaust the stack in the conversion.
#include "engine/io/FileUtils.h"

#include "engine/base/Log.h"

#include <plist/plist.h>

#include <cstring>
#include <limits>

namespace engine {

namespace {

constexpr int kMaxDepth = 256;
constexpr double kUnixToPlistEpoch = 978307200.0;  // plist dates count seconds from 2001-01-01 UTC

bool convert(plist_t node, Value& out, int depth)
{
    if (depth > kMaxDepth) return false;
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        out = Value(b != 0);
        return true;
    }
    case PLIST_UINT: {
        // Negative integers come back in two's complement.
        uint64_t u = 0;
        plist_get_uint_val(node, &u);
        out = Value(static_cast<int64_t>(u));
        return true;
    }
    case PLIST_REAL: {
        double d = 0.0;
        plist_get_real_val(node, &d);
        out = Value(d);
        return true;
    }
    case PLIST_STRING:
    case PLIST_KEY: {
        uint64_t len = 0;
        const char* s = plist_get_string_ptr(node, &len);
        out = Value(std::string(s ? s : "", s ? static_cast<size_t>(len) : 0));
        return true;
    }
    case PLIST_DATA: {
        char* bytes = nullptr;
        uint64_t len = 0;
        plist_get_data_val(node, &bytes, &len);
        out = Value(std::string(bytes ? bytes : "", bytes ? static_cast<size_t>(len) : 0));
        std::free(bytes);
        return true;
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        out = Value(kUnixToPlistEpoch + sec + usec / 1e6);
        return true;
    }
    case PLIST_UID: {
        uint64_t uid = 0;
        plist_get_uid_val(node, &uid);
        out = Value(static_cast<int64_t>(uid));
        return true;
    }
    case PLIST_ARRAY: {
        ValueVector items;
        uint32_t n = plist_array_get_size(node);
        items.reserve(n);
        for (uint32_t i = 0; i < n; ++i) {
            Value item;
            if (!convert(plist_array_get_item(node, i), item, depth + 1)) return false;
            items.push_back(std::move(item));
        }
        out = Value(std::move(items));
        return true;
    }
    case PLIST_DICT: {
        ValueMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        bool ok = true;
        while (ok) {
            // The value first and its key node after: a damaged binary list can hold a key that is no key
            // node, and libplist asserts when asked for the text of one.
            plist_t val = nullptr;
            plist_dict_next_item(node, it, nullptr, &val);
            if (!val) break;
            plist_t keyNode = plist_dict_item_get_key(val);
            if (!keyNode || plist_get_node_type(keyNode) != PLIST_KEY) {
                ok = false;
                break;
            }
            char* key = nullptr;
            plist_get_key_val(keyNode, &key);
            Value item;
            ok = convert(val, item, depth + 1);
            if (ok) map[key ? key : ""] = std::move(item);
            std::free(key);
        }
        std::free(it);
        if (!ok) return false;
        out = Value(std::move(map));
        return true;
    }
    default: out = Value(); return true;
    }
}

} // namespace

Value FileUtils::parsePlist(const char* data, size_t size, const std::string& what)
{
    if (!data || size == 0 || size > std::numeric_limits<uint32_t>::max()) {
        logAt(LogLevel::Warning, "FileUtils: %s is empty or too large to be a property list", what.c_str());
        return {};
    }
    plist_t root = nullptr;
    plist_from_memory(data, static_cast<uint32_t>(size), &root);
    if (!root) {
        logAt(LogLevel::Warning, "FileUtils: %s is not a readable property list", what.c_str());
        return {};
    }
    // A damaged binary list can give a key with a NUL inside, on which libplist's key accessor asserts; its XML
    // form spells the same tree with clean text, so binary lists are read through it.
    if (size >= 6 && std::memcmp(data, "bplist", 6) == 0) {
        char* xml = nullptr;
        uint32_t xmlSize = 0;
        plist_to_xml(root, &xml, &xmlSize);
        plist_free(root);
        root = nullptr;
        if (xml) plist_from_xml(xml, xmlSize, &root);
        std::free(xml);
        if (!root) {
            logAt(LogLevel::Warning, "FileUtils: %s is not a readable property list", what.c_str());
            return {};
        }
    }
    Value out;
    bool ok = convert(root, out, 0);
    plist_free(root);
    if (!ok) {
        logAt(LogLevel::Warning, "FileUtils: %s nests deeper than %d levels or is damaged", what.c_str(), kMaxDepth);
        return {};
    }
    return out;
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const
{
    Value v = parsePlist(data, size, "property list data");
    if (v.getType() != Value::Type::MAP) {
        if (!v.isNull()) logAt(LogLevel::Warning, "FileUtils: property list data is not a dictionary");
        return {};
    }
    return std::move(v.asValueMap());
}

ValueMap FileUtils::getValueMapFromFile(const std::string& filename) const
{
    std::string bytes;
    if (!readFile(filename, bytes)) return {};
    Value v = parsePlist(bytes.data(), bytes.size(), filename);
    if (v.getType() != Value::Type::MAP) {
        if (!v.isNull()) logAt(LogLevel::Warning, "FileUtils: %s is not a dictionary", filename.c_str());
        return {};
    }
    return std::move(v.asValueMap());
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& filename) const
{
    std::string bytes;
    if (!readFile(filename, bytes)) return {};
    Value v = parsePlist(bytes.data(), bytes.size(), filename);
    if (v.getType() != Value::Type::VECTOR) {
        if (!v.isNull()) logAt(LogLevel::Warning, "FileUtils: %s is not an array", filename.c_str());
        return {};
    }
    return std::move(v.asValueVector());
}

} // namespace engine
