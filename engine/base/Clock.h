// Wall-clock "now" for the game, in seconds since the epoch. Real time by default; tests and headless runs
// switch it to a virtual clock that starts where they set it and advances only with the frames.
#pragma once

#include <cstdint>

namespace engine {

namespace Clock {
// Whole seconds since the epoch.
int64_t now();
// Seconds since the epoch with the fraction.
double nowPrecise();
// Switches to the virtual clock, starting at epochSeconds; it is held within 146 years of the epoch (to 2116),
// so counting it in 64-bit nanoseconds never overflows.
void setVirtual(double epochSeconds);
// Back to real time (shifted by offsetSeconds).
void setReal(double offsetSeconds = 0.0);
bool isVirtual();
// The director calls this once a frame; it moves only the virtual clock.
void advance(double seconds);
} // namespace Clock

} // namespace engine
