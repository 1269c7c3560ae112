#include "engine/base/Clock.h"

#include <chrono>
#include <cmath>

namespace engine::Clock {

namespace {
bool g_virtual = false;
// Nanoseconds, so sixty frames of 1/60 s never add up to a hair under one second.
int64_t g_virtualNanos = 0;
double g_realOffset = 0.0;

double systemSeconds()
{
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}
} // namespace

int64_t now()
{
    if (g_virtual) return g_virtualNanos >= 0 ? g_virtualNanos / 1000000000 : -((-g_virtualNanos + 999999999) / 1000000000);
    return static_cast<int64_t>(std::floor(nowPrecise()));
}

double nowPrecise() { return g_virtual ? static_cast<double>(g_virtualNanos) * 1e-9 : systemSeconds() + g_realOffset; }

void setVirtual(double epochSeconds)
{
    g_virtual = true;
    g_virtualNanos = std::llround(epochSeconds * 1e9);
}

void setReal(double offsetSeconds)
{
    g_virtual = false;
    g_realOffset = offsetSeconds;
}

bool isVirtual() { return g_virtual; }

void advance(double seconds)
{
    if (g_virtual) g_virtualNanos += std::llround(seconds * 1e9);
}

} // namespace engine::Clock
