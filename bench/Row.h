// One line of a bench's table: the figure, its reference and their ratio, the target and whether it is met.
#pragma once

#include <cstdio>

namespace bench {

inline void row(const char* what, double value, const char* unit, double reference, const char* refName,
                const char* target, bool met)
{
    char ratio[32] = "-";
    if (reference > 0.01) std::snprintf(ratio, sizeof ratio, "%.2fx", value / reference);
    std::printf("  %-34s %9.2f %-3s | %-26s %9.2f | %7s | %-14s %s\n", what, value, unit, refName, reference, ratio,
                target, met ? "met" : "NOT MET");
}

} // namespace bench
