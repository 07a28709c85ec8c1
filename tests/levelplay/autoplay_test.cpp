// Plays every shipped level with the level tool's careful player (the shots the aim guide can
// show, the landing cell predicted, big groups, drops, the top row and the centre piece first,
// the swap used) to check each can be won within its moves. The game is chaotic, so a level
// counts as winnable when one of the first few seeds wins it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/levels/bot.hpp"
#include "levels/level_data.hpp"
#include "platform/prefs/prefs.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
constexpr int kSeeds = 3;

// Shipped levels are numbered from 1 with no gap.
int ShippedLevelCount() {
    const char* src = std::getenv("POPFIELD_SOURCE_DIR");
    const std::filesystem::path dir = std::filesystem::path(src ? src : ".") / "content/Levels";
    int n = 0;
    while (std::filesystem::is_regular_file(dir / (std::to_string(n + 1) + ".tmx"))) ++n;
    return n;
}
}  // namespace

// The levels in kShares interleaved shares (level L in share (L - 1) % kShares), so CTest plays
// them side by side whatever the number of levels.
constexpr int kShares = 6;
class GreedyPlayer : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(GreedyPlayer, EveryShippedLevelCanBeWon) {
    const int count = ShippedLevelCount();
    ASSERT_GT(count, 0);
    for (int level = GetParam() + 1; level <= count; level += kShares) {
        SCOPED_TRACE("level " + std::to_string(level));
        bool won = false;
        for (int seed = 1; seed <= kSeeds && !won; ++seed) {
            const levels::PlayResult r = levels::PlayLevel(level, levels::Player::Greedy, seed, "");
            ASSERT_TRUE(r.started) << r.error;
            std::printf("level %d seed %d: %s after %d moves, score %d\n", level, seed,
                        r.won ? "won" : "lost", r.movesUsed, r.score);
            won = r.won;
        }
        EXPECT_TRUE(won) << "no win in " << kSeeds << " seeds";
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, GreedyPlayer, ::testing::Range(0, kShares));

// A win whose score stays under the first threshold still gives a star, stores it and opens the
// next level on the map (these levels and seeds win below STAR1 at least once).
TEST_F(GameTest, EveryWinGivesAStarAndOpensTheNextLevel) {
    struct Case {
        int level, firstSeed;
    };
    int belowStar1 = 0;
    for (const Case c : {Case{13, 12264}, Case{41, 15613}, Case{38, 5686}}) {
        for (int seed = c.firstSeed; seed < c.firstSeed + 3; ++seed) {
            SCOPED_TRACE("level " + std::to_string(c.level) + " seed " + std::to_string(seed));
            pf::Prefs::OpenInMemory();  // a fresh record each run
            const levels::PlayResult r =
                levels::PlayLevel(c.level, levels::Player::Greedy, seed, "");
            ASSERT_TRUE(r.started) << r.error;
            if (!r.won) continue;
            if (r.score < LevelData::star1) ++belowStar1;
            EXPECT_GE(r.stars, 1);
            EXPECT_GE(r.storedStars, 1);
            EXPECT_TRUE(r.nextOpen);
        }
    }
    EXPECT_GT(belowStar1, 0) << "no win below the first threshold: the cases no longer show it";
}

// What was played before must not show: a level and seed replay the same game after other
// levels (the physics world used to keep its history, so the order of contacts differed).
TEST_F(GameTest, TheSameSeedPlaysTheSameGameWhateverWasPlayedBefore) {
    const int count = ShippedLevelCount();
    ASSERT_GT(count, 0);
    std::vector<int> sample;
    for (int level = count; level >= 1; level -= 5) sample.push_back(level);
    std::vector<levels::PlayResult> first;
    for (int level : sample) {
        first.push_back(levels::PlayLevel(level, levels::Player::Greedy, 2, ""));
        ASSERT_TRUE(first.back().started) << first.back().error;
    }
    // Again in the other order, so each level follows different ones.
    for (size_t i = sample.size(); i-- > 0;) {
        SCOPED_TRACE("level " + std::to_string(sample[i]));
        const levels::PlayResult again =
            levels::PlayLevel(sample[i], levels::Player::Greedy, 2, "");
        EXPECT_EQ(again.won, first[i].won);
        EXPECT_EQ(again.movesUsed, first[i].movesUsed);
        EXPECT_EQ(again.score, first[i].score);
    }
}

}  // namespace popfield::test
