// The flight's speed rule on its own, and the launcher's box rule on the real game scene.
#include <gtest/gtest.h>

#include <cmath>

#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "field/ball.hpp"
#include "shooting/flight_rules.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace {

struct SpeedCase {
    pf::Vector2 in;
    float wantSpeed;  // 0: unchanged velocity
    bool flatFix;     // vy ends at 1.7
};

TEST(SpeedRule, KeepsSpeedBetween15And20AndDirection) {
    const SpeedCase cases[] = {
        {{0, 0.1f}, 15, false},      // the slow start after launch is brought up to speed
        {{30, 40}, 20, false},       // too fast
        {{-9, 12}, 15, false},       // exactly 15: unchanged
        {{0, -17}, 17, false},       // downward, in range
        {{16, 0.5f}, 0, true},       // flat upward: vy raised to 1.7
        {{-19.99f, 0.2f}, 0, true},  // flat the other way
        {{0, 0}, 0, false},          // resting ball stays at rest
    };
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y);
        const pf::Vector2 out = shot::SpeedRule(c.in);
        if (c.flatFix) {
            EXPECT_FLOAT_EQ(out.y, 1.7f);
            EXPECT_NEAR(out.x, c.in.x * (c.in.magnitude() < 15 ? 15 / c.in.magnitude() : 1), 1e-3);
        } else if (c.wantSpeed == 0) {
            EXPECT_EQ(out, c.in);
        } else {
            EXPECT_NEAR(out.magnitude(), c.wantSpeed, 1e-4);
            // Same direction.
            EXPECT_NEAR(out.x * c.in.y - out.y * c.in.x, 0, 1e-3);
            EXPECT_GT(out.x * c.in.x + out.y * c.in.y, 0);
        }
    }
}

TEST(SpeedRule, FlatShotClimbsAtLeast1_7) {
    // A ball moving up at a shallow angle never keeps 0 < vy < 1.5.
    for (float vy : {0.01f, 0.7f, 1.49f}) {
        const pf::Vector2 out = shot::SpeedRule({18, vy});
        EXPECT_GE(out.y, 1.5f) << vy;
    }
    EXPECT_FLOAT_EQ(shot::SpeedRule({15, 1.5f}).y, 1.5f);  // 1.5 itself is left alone
}

// A ball that lost all its vertical speed (it met something flat from below) would glide from
// wall to wall for ever: it goes on up, or down once turned back at the top; a ball at rest
// waits for its launch push.
TEST(SpeedRule, ZeroVerticalSpeedNeverPersists) {
    struct Case {
        pf::Vector2 in;
        bool down;
        float wantY;
    } cases[] = {
        {{16, 0}, false, 1.7f},  {{-18, 0}, false, 1.7f}, {{16, 0}, true, -1.7f},
        {{-20, 0}, true, -1.7f}, {{0, 0}, false, 0},      {{0, 0}, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.in.x << (c.down ? " down" : " up"));
        const pf::Vector2 out = shot::SpeedRule(c.in, c.down);
        EXPECT_FLOAT_EQ(out.y, c.wantY);
        EXPECT_FLOAT_EQ(out.x, c.in.x);  // 15 to 20 already: the speed stays
    }
    // Going down at a flat angle is left alone: only a climb is steepened.
    EXPECT_FLOAT_EQ(shot::SpeedRule({18, -0.5f}, true).y, -0.5f);
}

class Launcher : public popfield::test::GameTest {};

// Plays until the catapult's ball can be launched (or gives up after `frames`).
pf::SceneObject* Held(const char* box) {
    pf::SceneObject* o = pf::Find(box);
    Grid* g = o ? o->GetComponent<Grid>() : nullptr;
    return g ? g->Busy() : nullptr;
}

TEST_F(Launcher, BoxesFillOnlyOncePlayingAndSecondBoxStopsAtZeroMoves) {
    const std::vector<int> map = popfield::test::WithCreature(std::vector<int>(11, 1));
    ASSERT_TRUE(Start(1, popfield::test::LevelText(2, 1, map, 1)));
    Frames(10);
    EXPECT_EQ(Held("boxSecond"), nullptr);  // not yet Playing
    GamePlay::Instance->GameStatus(GameState::Playing);
    Frames(40);
    pf::SceneObject* c = Held("boxCatapult");
    pf::SceneObject* s = Held("boxSecond");
    ASSERT_NE(c, nullptr);
    ASSERT_NE(s, nullptr);
    EXPECT_NE(c, s);
    EXPECT_TRUE(c->GetComponent<ball>()->newBall);   // arrived: launchable
    EXPECT_FALSE(s->GetComponent<ball>()->newBall);  // waiting
    EXPECT_EQ(c->layer(), 17);
    EXPECT_EQ(c->tag(), "blue");

    // With no moves left an emptied second box stays empty.
    LevelData::LimitAmount(0);
    pf::Destroy(s);
    Frames(5);
    EXPECT_EQ(Held("boxSecond"), nullptr);
}

TEST_F(Launcher, SwapWithOneBoxEmptyLeavesNothingWaiting) {
    const std::vector<int> map = popfield::test::WithCreature(std::vector<int>(11, 1));
    ASSERT_TRUE(Start(1, popfield::test::LevelText(2, 0, map, 1)));
    GamePlay::Instance->GameStatus(GameState::Playing);
    Frames(10);
    // No moves: no balls at all. The swap must not hold the boxes still for ever.
    mainscript::Instance->ChangeBoost();
    EXPECT_FALSE(Grid::waitForAnim);
}

}  // namespace
