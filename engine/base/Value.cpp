/*
 * Reads a variant as whatever type the caller asks for, converting between numbers, booleans and
 * text. The scalar readers switch on getType() and then fetch that alternative, so the two must
 * agree; types with no sensible conversion give zero, false or an empty string. For containers,
 * the const readers never change the value, while the non-const ones turn it into the container
 * asked for.
 */
#include "engine/base/Value.h"

#include <cstdlib>
#include <cstdio>
#include <strings.h>

namespace engine {

namespace {
// Shared empties that let the const readers return a reference when another type is held.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
} // namespace

Value::Value(ValueVector v) : _data(std::move(v)) {}
Value::Value(ValueMap v) : _data(std::move(v)) {}

int Value::asInt() const { return static_cast<int>(asInt64()); }

int64_t Value::asInt64() const
{
    switch (getType()) {
    case Type::INTEGER: return std::get<int64_t>(_data);
    case Type::FLOAT: return static_cast<int64_t>(std::get<float>(_data));
    case Type::DOUBLE: return static_cast<int64_t>(std::get<double>(_data));
    case Type::BOOLEAN: return std::get<bool>(_data) ? 1 : 0;
    // Parses the leading decimal digits and ignores the rest: "12abc" gives 12, "1.9" gives 1 and
    // "abc" gives 0.
    case Type::STRING: return std::strtoll(std::get<std::string>(_data).c_str(), nullptr, 10);
    default: return 0;
    }
}

float Value::asFloat() const { return static_cast<float>(asDouble()); }

double Value::asDouble() const
{
    switch (getType()) {
    case Type::INTEGER: return static_cast<double>(std::get<int64_t>(_data));
    case Type::FLOAT: return std::get<float>(_data);
    case Type::DOUBLE: return std::get<double>(_data);
    case Type::BOOLEAN: return std::get<bool>(_data) ? 1.0 : 0.0;
    case Type::STRING: return std::strtod(std::get<std::string>(_data).c_str(), nullptr);
    default: return 0.0;
    }
}

bool Value::asBool() const
{
    switch (getType()) {
    case Type::INTEGER: return std::get<int64_t>(_data) != 0;
    case Type::FLOAT: return std::get<float>(_data) != 0.0f;
    case Type::DOUBLE: return std::get<double>(_data) != 0.0;
    case Type::BOOLEAN: return std::get<bool>(_data);
    case Type::STRING: {
        const std::string& s = std::get<std::string>(_data);
        // Text is true for "true" or "yes" in any case, or for a leading non-zero number such as
        // "0.5"; "no", "on" and "0" are false.
        return strcasecmp(s.c_str(), "true") == 0 || strcasecmp(s.c_str(), "yes") == 0 ||
               std::strtod(s.c_str(), nullptr) != 0.0;
    }
    default: return false;
    }
}

std::string Value::asString() const
{
    char buf[64];
    switch (getType()) {
    case Type::INTEGER: return std::to_string(std::get<int64_t>(_data));
    case Type::FLOAT: std::snprintf(buf, sizeof buf, "%g", static_cast<double>(std::get<float>(_data))); return buf;
    // Seventeen significant digits let a finite double survive the trip to text and back exactly.
    case Type::DOUBLE: std::snprintf(buf, sizeof buf, "%.17g", std::get<double>(_data)); return buf;
    case Type::BOOLEAN: return std::get<bool>(_data) ? "true" : "false";
    case Type::STRING: return std::get<std::string>(_data);
    default: return {};
    }
}

const ValueVector& Value::asValueVector() const
{
    if (auto* v = std::get_if<ValueVector>(&_data)) return *v;
    return kEmptyVector;
}

const ValueMap& Value::asValueMap() const
{
    if (auto* m = std::get_if<ValueMap>(&_data)) return *m;
    return kEmptyMap;
}

ValueVector& Value::asValueVector()
{
    // Any other held value is discarded here, so calling this on a non-const Value just to look
    // can lose data.
    if (!std::holds_alternative<ValueVector>(_data)) _data = ValueVector{};
    return std::get<ValueVector>(_data);
}

ValueMap& Value::asValueMap()
{
    if (!std::holds_alternative<ValueMap>(_data)) _data = ValueMap{};
    return std::get<ValueMap>(_data);
}

// The held types must match as well: integer 1 and double 1.0 are unequal.
bool Value::operator==(const Value& o) const { return _data == o._data; }

} // namespace engine
