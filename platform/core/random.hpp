#pragma once
// Seeded random numbers, the same sequence for a seed on every platform (no std distributions).
#include <cstdint>

namespace pf {

class Random {
  public:
    static void Seed(uint64_t seed);
    // From lo included to hi excluded; lo when hi <= lo.
    static int Range(int lo, int hi);
    // In the closed interval [lo, hi].
    static float Range(float lo, float hi);
    static float value() { return Range(0.0f, 1.0f); }
    static uint32_t NextU32();
};

}  // namespace pf
