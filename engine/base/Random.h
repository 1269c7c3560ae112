// The engine's one random source: uniform integers and reals in closed ranges, seedable so runs repeat.
#pragma once

#include <cstdint>

namespace engine {

namespace Random {
void seed(uint64_t seed);
// Uniform in [lo, hi], both ends included; lo > hi swaps them.
int integer(int lo, int hi);
// Uniform in [lo, hi].
double real(double lo, double hi);
// Uniform in [-1, 1], what particle variances use.
float minus1to1();
} // namespace Random

} // namespace engine
