/*
 * Every draw comes from one shared generator: integer() and real() each reduce its 64-bit words to
 * a range, and seed() replaces its whole state. The same seed followed by the same calls in the
 * same order therefore gives the same results.
 */
#include "engine/base/Random.h"

#include <utility>

namespace engine::Random {

namespace {
// splitmix64 seeding a xoshiro256**: small, fast and the same numbers on every platform and library.
struct Generator {
    uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};

    static uint64_t splitmix(uint64_t& x)
    {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void seed(uint64_t v)
    {
        for (auto& word : s) word = splitmix(v);
    }
    // k must stay within 1 to 63, since shifting a 64-bit word by 64 is undefined.
    static uint64_t rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t next()
    {
        uint64_t result = rotl(s[1] * 5, 7) * 9;
        uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

Generator& generator()
{
    // Starts from a fixed seed, so a run that never calls seed() repeats too.
    static Generator g = [] { Generator x; x.seed(20261230); return x; }();
    return g;
}
} // namespace

void seed(uint64_t value) { generator().seed(value); }

int integer(int lo, int hi)
{
    if (lo > hi) std::swap(lo, hi);
    // Widening before subtracting keeps the full int range from overflowing: its span is 2^32. For
    // integer(1, 6) the span is 6, and a draw with remainder 4 returns 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = generator().next();
    while (r >= limit);
    return static_cast<int>(lo + static_cast<int64_t>(r % span));
}

double real(double lo, double hi)
{
    // 53 random bits over [0, 1], both ends reachable.
    double unit = static_cast<double>(generator().next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return lo + (hi - lo) * unit;
}

float minus1to1() { return static_cast<float>(real(-1.0, 1.0)); }

} // namespace engine::Random
