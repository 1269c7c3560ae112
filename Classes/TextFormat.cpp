// Bounded formatting and the reader of stored decimal times.
#include "TextFormat.h"

#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <limits>

namespace {
// Measures first, then writes. With "ab" in out and 42 printed by %d, n is 2: out grows to 5
// characters, text and terminator included, then shrinks to 4.
void appendV(std::string& out, const char* format, va_list args)
{
    va_list copy;
    // The measuring pass uses up its list, so it gets a copy and args stays fresh for the real
    // write.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A format error or an empty result leaves out as it was.
    if (n <= 0) return;
    size_t start = out.size();
    out.resize(start + static_cast<size_t>(n) + 1);
    std::vsnprintf(out.data() + start, static_cast<size_t>(n) + 1, format, args);
    out.resize(start + static_cast<size_t>(n));
}
} // namespace

std::string TextFormat(const char* format, ...)
{
    std::string out;
    va_list args;
    va_start(args, format);
    appendV(out, format, args);
    va_end(args);
    return out;
}

void TextAppend(std::string& out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    appendV(out, format, args);
    va_end(args);
}

std::optional<int64_t> LeadingInt64(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= text.size() || !std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
    // Accumulate toward the negative side, which holds one more value than the positive side.
    constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        int digit = text[i] - '0';
        // Tested before multiplying, so nothing overflows: at -922337203685477580 a further 8
        // passes and gives exactly kMin, while a 9 is refused.
        if (value < (kMin + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        // kMin has no positive counterpart: 9223372036854775808 is refused, yet the same digits
        // after a minus sign are accepted.
        if (value == kMin) return std::nullopt;
        value = -value;
    }
    return value;
}
