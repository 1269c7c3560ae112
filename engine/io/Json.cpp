// Json: nlohmann::json parses, this file maps its tree onto Value; a syntax error is logged, never thrown.
#include "engine/io/Json.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace engine::Json {

namespace {

// Bounds the recursion of convert. The root is at depth 0, so values down to depth 256 are
// accepted and one at 257 fails the whole document.
constexpr int kMaxDepth = 256;

bool convert(const nlohmann::json& j, Value& out, int depth)
{
    if (depth > kMaxDepth) return false;
    switch (j.type()) {
    case nlohmann::json::value_t::boolean: out = Value(j.get<bool>()); return true;
    case nlohmann::json::value_t::number_integer: out = Value(j.get<int64_t>()); return true;
    case nlohmann::json::value_t::number_unsigned: {
        // The parser stores non-negative integers as unsigned. Up to 9223372036854775807 they fit
        // int64_t; 9223372036854775808 and above become doubles, which may round.
        uint64_t u = j.get<uint64_t>();
        if (u <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            out = Value(static_cast<int64_t>(u));
        else
            out = Value(static_cast<double>(u));
        return true;
    }
    case nlohmann::json::value_t::number_float: out = Value(j.get<double>()); return true;
    case nlohmann::json::value_t::string: out = Value(j.get<std::string>()); return true;
    case nlohmann::json::value_t::array: {
        ValueVector items;
        items.reserve(j.size());
        for (const auto& item : j) {
            Value v;
            // One value nested too deep gives up the whole tree; out is assigned only once all
            // children are converted.
            if (!convert(item, v, depth + 1)) return false;
            items.push_back(std::move(v));
        }
        out = Value(std::move(items));
        return true;
    }
    case nlohmann::json::value_t::object: {
        ValueMap map;
        for (auto it = j.begin(); it != j.end(); ++it) {
            Value v;
            if (!convert(it.value(), v, depth + 1)) return false;
            map[it.key()] = std::move(v);
        }
        out = Value(std::move(map));
        return true;
    }
    // JSON null ends up here and becomes a null Value.
    default: out = Value(); return true;
    }
}

// Builds the document as nlohmann's own parser does, and keeps the reason of the first syntax error instead of
// throwing it.
struct ReasonKeepingParser : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    // The false turns exceptions off in the base class.
    explicit ReasonKeepingParser(nlohmann::json& root) : json_sax_dom_parser(root, false) {}
    // Hides the base class's handler; sax_parse is a template on the parser's type, so it calls
    // this one. Returning false stops the parse.
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& e)
    {
        // The text is copied because the exception object lasts only for this call.
        reason = e.what();
        return false;
    }
    std::string reason;
};

} // namespace

Value parse(const std::string& text, const std::string& what)
{
    // Parsed without throwing: the browser build runs with exceptions off, where a throw would end the game.
    nlohmann::json j;
    ReasonKeepingParser parser(j);
    if (!nlohmann::json::sax_parse(text, &parser) || !parser.reason.empty()) {
        logAt(LogLevel::Warning, "Json: cannot parse %s: %s", what.c_str(), parser.reason.c_str());
        return {};
    }
    Value out;
    if (!convert(j, out, 0)) {
        logAt(LogLevel::Warning, "Json: %s nests deeper than %d levels", what.c_str(), kMaxDepth);
        return {};
    }
    return out;
}

Value parseFile(const std::string& filename)
{
    FileUtils* files = FileUtils::getInstance();
    // Checked first so that a missing file or a folder logs one line; otherwise readFile would log
    // the failure and parse would then log a syntax error for the empty text.
    if (!files->isFileExist(filename)) {
        logAt(LogLevel::Warning, "Json: file not found: %s", filename.c_str());
        return {};
    }
    return parse(files->getStringFromFile(filename), filename);
}

} // namespace engine::Json
