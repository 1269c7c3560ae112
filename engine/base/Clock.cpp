#include "engine/base/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace engine::Clock {

namespace {
bool g_virtual = false;
// Nanoseconds, so sixty frames of 1/60 s never add up to a hair under one second.
int64_t g_virtualNanos = 0;
// Half of what 64-bit nanoseconds can count (146 years either side of the epoch), so a step can never overflow.
constexpr int64_t kMaxNanos = std::numeric_limits<int64_t>::max() / 2;

int64_t toNanos(double seconds)
{
    if (std::isnan(seconds)) return 0;
    double nanos = seconds * 1e9;
    if (nanos >= static_cast<double>(kMaxNanos)) return kMaxNanos;
    if (nanos <= -static_cast<double>(kMaxNanos)) return -kMaxNanos;
    return std::llround(nanos);
}
double g_realOffset = 0.0;

double systemSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
} // namespace

int64_t now()
{
    if (g_virtual) {
        // Floor division, also below the epoch.
        int64_t q = g_virtualNanos / 1000000000, r = g_virtualNanos % 1000000000;
        return r < 0 ? q - 1 : q;
    }
    return static_cast<int64_t>(std::floor(nowPrecise()));
}

double nowPrecise() { return g_virtual ? static_cast<double>(g_virtualNanos) * 1e-9 : systemSeconds() + g_realOffset; }

void setVirtual(double epochSeconds)
{
    g_virtual = true;
    g_virtualNanos = toNanos(epochSeconds);
}

void setReal(double offsetSeconds)
{
    g_virtual = false;
    g_realOffset = offsetSeconds;
}

bool isVirtual() { return g_virtual; }

void advance(double seconds)
{
    if (!g_virtual) return;
    int64_t step = toNanos(seconds);
    g_virtualNanos = std::clamp(g_virtualNanos + step, -kMaxNanos, kMaxNanos);  // both within half the range
}

} // namespace engine::Clock
