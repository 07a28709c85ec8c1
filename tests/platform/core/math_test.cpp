/*
 * Checks rotation conversions and the random ranges against known values. The rotations go from
 * Euler angles in degrees to a quaternion and back; the random draws are checked for bounds and
 * for repeating after the same seed.
 */
#include <gtest/gtest.h>

#include "platform/core/math.hpp"
#include "platform/core/random.hpp"

namespace pf {

TEST(Quaternion, EulerRoundTripsAndRotatesLikeTheScene) {
    struct Case {
        Vector3 euler;
    } cases[] = {{{0, 0, 0}},  {{0, 0, 90}},   {{0, 0, 271.5f}},
                 {{30, 0, 0}}, {{10, 20, 30}}, {{0, 180, 0}}};
    for (auto& c : cases) {
        Quaternion q = Quaternion::Euler(c.euler);
        Quaternion back = Quaternion::Euler(q.eulerAngles());
        // Compares rotations, not angles, because different Euler triples can describe the same
        // rotation.
        EXPECT_TRUE(q == back) << c.euler.x << "," << c.euler.y << "," << c.euler.z;
    }
    // A 2D turn of +90 degrees is anticlockwise: x axis goes to y axis.
    Vector3 v = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
    EXPECT_NEAR(v.x, 0, 1e-5);
    EXPECT_NEAR(v.y, 1, 1e-5);
    EXPECT_NEAR(Quaternion::Euler(0, 0, 30).eulerAngles().z, 30, 1e-3);
    // Angles read back as positive turns: -30 + 360 = 330.
    EXPECT_NEAR(Quaternion::Euler(0, 0, -30).eulerAngles().z, 330, 1e-3);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 50)), 40,
                1e-3);
}

TEST(Random, RangesHoldTheirBoundsAndRepeatForASeed) {
    Random::Seed(7);
    std::vector<int> first;
    bool sawLo = false, sawHiMinus1 = false;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 5);
        ASSERT_GE(v, 0);
        // The integer range leaves out its upper bound, so 0..5 yields 0 to 4, while the float
        // range below may reach its upper bound.
        ASSERT_LT(v, 5);
        sawLo |= v == 0;
        sawHiMinus1 |= v == 4;
        if (i < 20) first.push_back(v);
        float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_TRUE(sawLo && sawHiMinus1);
    // An empty range returns its bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(-4, -3), -4);
    Random::Seed(7);
    std::vector<int> again;
    for (int i = 0; i < 20; ++i) {
        again.push_back(Random::Range(0, 5));
        // The value is thrown away, but the draw is needed: the first loop alternated integer and
        // float draws, and without it the integers would come from other places in the sequence.
        Random::Range(-2.0f, 3.0f);
    }
    EXPECT_EQ(first, again);
}

}  // namespace pf
