/*
 * Produces a repeatable stream of 32-bit numbers from one global state and scales them to int or
 * float ranges. A static initialiser seeds it with 12345, and all draws go through NextU32, so the
 * order of calls decides which number a caller gets.
 */
#include "platform/core/random.hpp"

namespace pf {

namespace {
// xoshiro128** seeded through splitmix64: small, fast and identical everywhere.
struct State {
    uint32_t s[4];
};
State g_state;

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

struct Init {
    Init() { Random::Seed(12345); }
} g_init;
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    uint64_t a = SplitMix(x), b = SplitMix(x);
    g_state.s[0] = static_cast<uint32_t>(a);
    g_state.s[1] = static_cast<uint32_t>(a >> 32);
    g_state.s[2] = static_cast<uint32_t>(b);
    g_state.s[3] = static_cast<uint32_t>(b >> 32);
    // From an all-zero state every later draw would be 0, so one word is forced nonzero.
    if ((g_state.s[0] | g_state.s[1] | g_state.s[2] | g_state.s[3]) == 0) g_state.s[0] = 1;
}

uint32_t Random::NextU32() {
    uint32_t* s = g_state.s;
    uint32_t result = Rotl(s[1] * 5, 7) * 9;
    uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    // Widened before subtracting, as hi - lo can overflow an int. With a span of 10, a draw of
    // 0x80000000 gives lo + 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
    // Multiply-shift maps 32 random bits onto the span without modulo bias worth caring about.
    uint64_t r = (static_cast<uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(lo + static_cast<int64_t>(r));
}

float Random::Range(float lo, float hi) {
    // 24 bits over [0, 1] inclusive of both ends.
    float u = static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
    return lo + (hi - lo) * u;
}

}  // namespace pf
