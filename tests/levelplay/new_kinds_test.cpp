// A new piece or game mode is one row of its table: a throwaway row, put in place of the shipped
// tables, is read by the level reader, built by the field builder, passed by the level check,
// painted into the tileset and played by the goal rules, with nothing else changed.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "app/levels/level_tool.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/game_modes.hpp"
#include "levels/piece_kinds.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "scoring/counter.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {

// A piece no shipped level has, of a kind the game has never heard of, drawn with a picture no
// field ball carries otherwise.
constexpr PieceRow kStone{.value = 12,
                          .kind = static_cast<PieceKind>(100),
                          .name = "stone",
                          .builtAs = BallColor::random,
                          .picture = "bonus_score",
                          .tile = "bonus_score",
                          .glyph = 'S'};

std::vector<PieceRow> WithStone() {
    std::vector<PieceRow> rows(std::begin(kPieceKinds), std::end(kPieceKinds));
    rows.push_back(kStone);
    return rows;
}

// A top row of colours and a stone under its first cell.
std::vector<int> StoneMap() {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < kColumns; ++c) map[c] = 1 + c % 3;
    map[kColumns] = kStone.value;
    return map;
}

pf::SceneObject* BallAt(int row, int col) {
    pf::SceneObject* cell = creatorBall::Instance->GetSquare(row, col);
    Grid* g = cell ? cell->GetComponent<Grid>() : nullptr;
    return g ? g->Busy() : nullptr;
}

std::string TempDir() {
    char dir[] = "/tmp/popfield-kinds-XXXXXX";
    return mkdtemp(dir) ? dir : "";
}

bool Mentions(const std::vector<std::string>& lines, const std::string& what) {
    for (const std::string& l : lines)
        if (l.find(what) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST_F(GameTest, ANewPieceIsOneRow) {
    const std::vector<PieceRow> rows = WithStone();
    const std::string dir = TempDir();
    ASSERT_FALSE(dir.empty());
    const std::string file = dir + "/1.tmx";
    std::ofstream(file) << LevelText(0, 20, StoneMap(), 3, {100, 200, 300});
    const std::string noPiece = "row 1, column 0: value 12 is no piece";
    EXPECT_TRUE(Mentions(popfield::levels::CheckLevelFile(file), noPiece));
    {
        const ScopedPieceTable use({rows.data(), static_cast<int>(rows.size())});
        EXPECT_FALSE(Mentions(popfield::levels::CheckLevelFile(file), noPiece));

        // The tileset painter draws its tile.
        Options tiles;
        tiles.levels = LevelsCommand{};
        tiles.levels->verb = "tiles";
        tiles.levels->args = {dir};
        EXPECT_EQ(popfield::levels::RunLevelTool(tiles), 0);
        EXPECT_TRUE(std::ifstream(dir + "/bonus_score.png").good());

        // The field builder makes it a field ball with its tag and picture.
        ASSERT_TRUE(Start(43, LevelText(0, 20, StoneMap())));
        Frames(40);  // the cells learn their balls
        pf::SceneObject* stone = BallAt(1, 0);
        ASSERT_NE(stone, nullptr);
        EXPECT_EQ(stone->tag(), "stone");
        auto* sr = stone->GetComponent<pf::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite);
        EXPECT_EQ(sr->sprite->name(), "bonus_score");
        StopGame();
    }
    // Without its row the value means nothing and the cell stays empty.
    pf::Engine::Reset();
    ASSERT_TRUE(Start(43, LevelText(0, 20, StoneMap())));
    Frames(40);
    EXPECT_EQ(BallAt(1, 0), nullptr);
    EXPECT_NE(BallAt(0, 0), nullptr);
}

TEST_F(GameTest, ANewModeIsOneRow) {
    // A fourth mode: clear three cells of the top instead of six.
    std::vector<ModeRow> rows(std::begin(kGameModes), std::end(kGameModes));
    rows.push_back({.mode = static_cast<ModeGame>(3),
                    .goal = ModeGoal::ClearTop,
                    .goalCount = 3,
                    .goalText = "Clear three",
                    .goalIcon = 0});
    // Three empty cells of the top row: their stars count at once.
    std::vector<int> map(kMapCells, 0);
    for (int i = 3; i < 4 * kColumns; ++i) map[i] = 1 + i % 3;

    // The shipped modes know no GM 3.
    EXPECT_FALSE(LevelData::ProcessGameDataFromXML(LevelText(3, 20, map)));
    EXPECT_TRUE(Mentions(logs, "property GM: 3 is not a game mode (0-2)"));

    const ScopedModeTable use({rows.data(), static_cast<int>(rows.size())});
    ASSERT_TRUE(Start(44, LevelText(3, 20, map)));
    EXPECT_EQ(LevelData::Rules().goalText, "Clear three");
    EXPECT_EQ(mainscript::Instance->TargetCounter, 3);
    EXPECT_EQ(Counter::GetTarget(), "Clear three");
    EXPECT_EQ(Counter::TargetProgress(), "3/3");
    Play();
    Frames(2);
    EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::Win);
}

}  // namespace popfield::test
