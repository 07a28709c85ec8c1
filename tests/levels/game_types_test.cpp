/*
 * Pins the enum values and their names, in both directions, since map cells and ball tags are
 * turned into these enums by number and by text. Each enum is walked in numeric order against a
 * table of strings, so a reordered enumerator or a renamed string fails here. Input outside the
 * tables has its own checks: an unknown number gives an empty name and an unknown name gives no
 * match.
 */
#include <gtest/gtest.h>

#include "levels/game_types.hpp"

namespace {

TEST(GameTypes, BallColourNamesAreTheBallTagsBothWays) {
    const std::pair<BallColor, const char*> table[] = {{BallColor::blue, "blue"},
                                                       {BallColor::green, "green"},
                                                       {BallColor::red, "red"},
                                                       {BallColor::violet, "violet"},
                                                       {BallColor::yellow, "yellow"},
                                                       {BallColor::random, "random"},
                                                       {BallColor::centerball, "centerball"}};
    // Colours count from 1, blue being 1 and centerball 7, which leaves 0 free to mean no colour.
    int expected = 1;
    for (const auto& [colour, name] : table) {
        EXPECT_EQ(static_cast<int>(colour), expected++);
        EXPECT_EQ(BallColorName(colour), name);
        EXPECT_EQ(BallColorFromName(name), colour);
    }
    // Tags that are not colours, and values off the table.
    for (const char* other : {"", "Ball", "empty", "Blue", "ball_blue", "blue "})
        EXPECT_EQ(static_cast<int>(BallColorFromName(other)), 0) << other;
    for (int v : {0, 8, -1}) EXPECT_EQ(BallColorName(static_cast<BallColor>(v)), "") << v;
}

TEST(GameTypes, StateAndModeNamesMatchTheirValues) {
    const char* states[] = {"Playing",  "Highscore",    "GameOver",       "Pause",
                            "Win",      "WaitForPopup", "WaitAfterClose", "BlockedGame",
                            "Tutorial", "PreTutorial",  "WaitForTarget2"};
    for (int v = 0; v < 11; ++v) {
        EXPECT_EQ(GameStateName(static_cast<GameState>(v)), states[v]);
        // Starts as Pause, so a lookup that succeeds without writing its result fails for every
        // value but 3.
        GameState s = GameState::Pause;
        ASSERT_TRUE(GameStateFromName(states[v], &s)) << states[v];
        EXPECT_EQ(static_cast<int>(s), v);
    }
    // Matching is case sensitive, and a failed lookup must leave the caller's variable alone.
    GameState untouched = GameState::Win;
    EXPECT_FALSE(GameStateFromName("playing", &untouched));
    EXPECT_EQ(untouched, GameState::Win);
    EXPECT_EQ(GameStateName(static_cast<GameState>(11)), "");

    EXPECT_EQ(ModeGameName(ModeGame::Vertical), "Vertical");
    EXPECT_EQ(ModeGameName(ModeGame::Rounded), "Rounded");
    EXPECT_EQ(ModeGameName(ModeGame::Animals), "Animals");
    EXPECT_EQ(static_cast<int>(ModeGame::Animals), 2);
    EXPECT_EQ(BoostTypeName(BoostType::FireBallBoost), "FireBallBoost");
    EXPECT_EQ(static_cast<int>(GameState::WaitForTarget2), 10);
}

}  // namespace
