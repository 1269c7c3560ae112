// printf-style text into a std::string of the right length, so store keys, cloud texts and log lines never
// depend on a buffer being big enough.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::string TextFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Appends the formatted text to out.
void TextAppend(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// The leading decimal number of a text ("%lld" as written by the game): optional blanks, an optional sign and
// digits; anything after them is ignored. Empty when there is no number or it does not fit in 64 bits.
std::optional<int64_t> LeadingInt64(const std::string& text);
