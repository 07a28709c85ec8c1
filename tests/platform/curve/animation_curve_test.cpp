/*
 * Checks a curve that runs smoothly through timed keys: exact at each key, held flat outside them,
 * and eased between them. Most of the shape tests build the same uneven set of keys and estimate
 * slopes from closely spaced samples, while the others use short curves whose values can be worked
 * out by hand. Keys may arrive in any order; the curve sorts them, replaces a key at an equal time
 * and refuses times that are not finite.
 */
#include "platform/curve/animation_curve.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.hpp"

using pf::AnimationCurve;
using pf::Keyframe;

namespace {

// Uneven spacing and a sign change, so per-segment tangent scaling matters.
const std::vector<Keyframe> kKeys = {{-1.0f, 2.0f}, {0.25f, -1.0f}, {0.5f, 4.0f},
                                     {3.0f, 3.5f},  {3.2f, 0.0f},   {7.0f, 1.0f}};

AnimationCurve Build(const std::vector<Keyframe>& keys) {
    AnimationCurve c;
    // Insert back to front so AddKey has to sort.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it) c.AddKey(it->time, it->value);
    return c;
}

TEST(AnimationCurve, PassesThroughEveryKeyExactly) {
    AnimationCurve c = Build(kKeys);
    ASSERT_EQ(c.length(), kKeys.size());
    // Exact equality is intended: evaluating at a key's time must return the stored value without
    // rounding from the interpolation.
    for (const Keyframe& k : kKeys) EXPECT_EQ(c.Evaluate(k.time), k.value) << "t=" << k.time;
}

TEST(AnimationCurve, HoldsEndValuesOutsideTheKeys) {
    AnimationCurve c = Build(kKeys);
    const float inf = std::numeric_limits<float>::infinity();
    for (float t : {-1.0001f, -5.0f, -inf}) EXPECT_EQ(c.Evaluate(t), 2.0f) << t;
    for (float t : {7.0001f, 100.0f, inf}) EXPECT_EQ(c.Evaluate(t), 1.0f) << t;
    // NaN compares false with every key time, so it could slip past the range checks. Only a
    // finite result is asked for, not a particular one.
    EXPECT_TRUE(std::isfinite(c.Evaluate(std::numeric_limits<float>::quiet_NaN())));
}

TEST(AnimationCurve, EmptyAndSingleKey) {
    AnimationCurve empty;
    EXPECT_EQ(empty.length(), 0u);
    // With no keys the value is 0 at every time.
    for (float t : {-1.0f, 0.0f, 5.0f}) EXPECT_EQ(empty.Evaluate(t), 0.0f);
    AnimationCurve one{{2.0f, 7.5f}};
    for (float t : {-1.0f, 2.0f, 5.0f}) EXPECT_EQ(one.Evaluate(t), 7.5f);
}

TEST(AnimationCurve, SameTimeReplacesAndKeysStaySorted) {
    // Unsorted, with time 1.0 given twice: 20 replaces 10, which leaves two keys.
    AnimationCurve c{{1.0f, 10.0f}, {0.0f, 0.0f}, {1.0f, 20.0f}};
    EXPECT_EQ(c.length(), 2u);
    EXPECT_EQ(c.Evaluate(1.0f), 20.0f);  // the later key wins
    // Replaces the key at 0, while the next call adds a new one in the middle, so the length goes
    // from 2 to 3.
    c.AddKey(0.0f, 5.0f);
    c.AddKey(0.5f, 1.0f);
    EXPECT_EQ(c.length(), 3u);
    EXPECT_EQ(c.Evaluate(0.0f), 5.0f);
    EXPECT_EQ(c.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(c.Evaluate(1.0f), 20.0f);
}

TEST(AnimationCurve, RefusesNonFiniteTimesWithALogLine) {
    std::vector<std::string> logs;
    pf::SetLogSink([&](const std::string& line) { logs.push_back(line); });
    AnimationCurve c{{0.0f, 1.0f}};
    c.AddKey(std::numeric_limits<float>::quiet_NaN(), 5.0f);
    c.AddKey(std::numeric_limits<float>::infinity(), 5.0f);
    // The sink captures the local vector by reference, so it must be removed before the test
    // returns.
    pf::SetLogSink(nullptr);
    EXPECT_EQ(c.length(), 1u);
    EXPECT_EQ(c.Evaluate(3.0f), 1.0f);
    ASSERT_EQ(logs.size(), 2u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(logs[0].rfind("curve: ", 0), 0u);
}

// Value and slope match from both sides of each interior key, and the slope is the chord
// between the neighbours: what makes a three-key curve pass smoothly through the middle.
TEST(AnimationCurve, SmoothThroughInteriorKeys) {
    AnimationCurve c = Build(kKeys);
    // The closest keys are 0.2 apart, so samples up to 2h = 0.002 away stay within one segment.
    const float h = 1e-3f;
    for (size_t i = 1; i + 1 < kKeys.size(); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        const Keyframe& k = kKeys[i];
        // For key 1 this is (4 - 2) / (0.5 - (-1)) = 1.333. It uses the times as well as the
        // values, so uneven spacing has to be handled correctly.
        float chord =
            (kKeys[i + 1].value - kKeys[i - 1].value) / (kKeys[i + 1].time - kKeys[i - 1].time);
        float left = c.Evaluate(k.time - h);
        float right = c.Evaluate(k.time + h);
        EXPECT_NEAR(left, k.value, 0.05f);
        EXPECT_NEAR(right, k.value, 0.05f);
        // One-sided second-order differences, each staying inside its own segment.
        float slopeLeft = (3 * k.value - 4 * left + c.Evaluate(k.time - 2 * h)) / (2 * h);
        // Mirror image of the left formula. The second sample cancels the curvature term, which a
        // plain two-point difference would leave as an error.
        float slopeRight = (-3 * k.value + 4 * right - c.Evaluate(k.time + 2 * h)) / (2 * h);
        EXPECT_NEAR(slopeLeft, chord, 0.02f);
        EXPECT_NEAR(slopeRight, chord, 0.02f);
    }
}

TEST(AnimationCurve, EndKeysAreFlat) {
    AnimationCurve c = Build(kKeys);
    const float h = 1e-3f;
    // The outer keys have a neighbour on one side only and get a slope of zero, so the value
    // hardly changes within h.
    EXPECT_NEAR((c.Evaluate(kKeys.front().time + h) - kKeys.front().value) / h, 0.0f, 0.05f);
    EXPECT_NEAR((kKeys.back().value - c.Evaluate(kKeys.back().time - h)) / h, 0.0f, 0.05f);
}

TEST(AnimationCurve, TwoKeysEaseMonotonically) {
    struct Case {
        Keyframe a, b;
    };
    for (const Case& k : {Case{{0.0f, 0.0f}, {1.0f, 1.0f}}, Case{{2.0f, 5.0f}, {2.5f, -3.0f}},
                          Case{{-10.0f, 100.0f}, {30.0f, 101.0f}}}) {
        SCOPED_TRACE(std::to_string(k.a.time) + ".." + std::to_string(k.b.time));
        AnimationCurve c{k.a, k.b};
        // Turns a falling curve into a rising one for the check below, so a single comparison
        // serves both directions.
        float dir = k.b.value > k.a.value ? 1.0f : -1.0f;
        float prev = c.Evaluate(k.a.time);
        const int steps = 1000;
        for (int i = 1; i <= steps; ++i) {
            float t = k.a.time + (k.b.time - k.a.time) * static_cast<float>(i) / steps;
            float v = c.Evaluate(t);
            ASSERT_GE((v - prev) * dir, 0.0f) << "t=" << t;
            // The distance from the first key never exceeds the full span, so the curve does not
            // overshoot its second key. The small margin allows for float rounding.
            ASSERT_LE(std::fabs(v - k.a.value), std::fabs(k.b.value - k.a.value) + 1e-4f);
            prev = v;
        }
        // Eased, not linear: symmetric about the middle, slow at the start.
        float span = k.b.value - k.a.value;
        float mid = 0.5f * (k.a.time + k.b.time);
        EXPECT_NEAR(c.Evaluate(mid), k.a.value + 0.5f * span, 1e-4f * std::fabs(span) + 1e-4f);
        float tenth = k.a.time + 0.1f * (k.b.time - k.a.time);
        // Dividing by the span gives the share of the way covered, for falling curves too. A
        // straight line would be at 0.1 here; a cubic with flat ends is at 3 * 0.01 - 2 * 0.001 =
        // 0.028.
        EXPECT_LT((c.Evaluate(tenth) - k.a.value) / span, 0.05f);
    }
}

}  // namespace
