/*
 * Checks that tweens reach their target on time, call completion once, and stop when their object
 * is destroyed or they are cancelled. These tests step the engine by hand at 60 frames a second,
 * so time is a count of frames and not the clock. The engine is shared, so it is reset before and
 * after each of them. The easing curves need no engine and are evaluated directly.
 */
#include <gtest/gtest.h>

#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/tween/tween.hpp"

namespace pf {

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(1.0 / 60.0);
    }
};

TEST_F(TweenTest, MovesToTheTargetInItsTimeAndCallsCompletionOnce) {
    SceneObject* parent = CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});
    SceneObject* ball = CreateObject("ball", &parent->transform());
    // Set in world space after parenting, so the local x is -10; a move that took its target as
    // local would end at x = 10.
    ball->transform().SetPosition({0, 0, 0});
    int done = 0;
    Tween::Move(ball, {0, 3, 0}, 0.3f, Ease::Linear, [&] { ++done; });
    Frames(9);  // 0.15 s of 0.3
    EXPECT_NEAR(ball->transform().position().y, 1.5, 1e-4);
    EXPECT_EQ(done, 0);
    Frames(9);
    EXPECT_NEAR(ball->transform().position().y, 3.0, 1e-5);
    EXPECT_NEAR(ball->transform().position().x, 0.0, 1e-5);  // a world move under a moved parent
    EXPECT_EQ(done, 1);
    Frames(5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(Tween::IsTweening(ball));

    int localDone = 0;
    Tween::MoveLocal(ball, {1, 1, 0}, 0.00001f, Ease::Linear, [&] { ++localDone; });
    Frames(1);  // a near-zero time ends on the next frame
    EXPECT_EQ(localDone, 1);
    EXPECT_NEAR(ball->transform().position().x, 11, 1e-5);
}

TEST_F(TweenTest, DiesWithItsObjectAndCanBeCancelled) {
    SceneObject* a = CreateObject("a");
    SceneObject* b = CreateObject("b");
    int done = 0;
    Tween::Move(a, {5, 0, 0}, 0.2f, Ease::OutQuad, [&] { ++done; });
    Tween::Id id = Tween::Move(b, {5, 0, 0}, 0.2f, Ease::OutQuad, [&] { ++done; });
    float seen = -1;
    // The last argument ties this tween to a, which is destroyed after 2 of its 6 frames, with
    // seen near 3.3.
    Tween::Value(
        0, 10, 0.1f, Ease::Linear, [&](float v) { seen = v; }, {}, a);
    Frames(2);
    Destroy(a);
    Tween::Cancel(id);
    Frames(30);
    EXPECT_EQ(done, 0);
    EXPECT_LT(seen, 10);
    EXPECT_LT(b->transform().position().x, 5);
    EXPECT_EQ(Tween::activeCount(), 0u);
}

TEST(Ease, CurvesStartAtZeroAndEndAtOne) {
    // OutElastic bounds the loop, so a curve declared after it would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::OutElastic); ++e) {
        EXPECT_NEAR(Tween::Evaluate(static_cast<Ease>(e), 0), 0, 1e-5) << e;
        EXPECT_NEAR(Tween::Evaluate(static_cast<Ease>(e), 1), 1, 1e-5) << e;
    }
    EXPECT_LT(Tween::Evaluate(Ease::InQuad, 0.5f), 0.5f);
    EXPECT_GT(Tween::Evaluate(Ease::OutQuad, 0.5f), 0.5f);
}

}  // namespace pf
