#include "tests/levelplay/game_fixture.hpp"

#include <array>

#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "field/ball.hpp"

namespace popfield::test {

namespace {
pf::SceneObject* BallAt(int row, int col) {
    pf::SceneObject* cell = creatorBall::Instance->GetSquare(row, col);
    Grid* g = cell ? cell->GetComponent<Grid>() : nullptr;
    return g ? g->Busy() : nullptr;
}
}  // namespace

TEST_F(GameTest, FieldHas71RowsOfCellsWithShiftedOddRowsAndTopRowTargets) {
    // Row 0: three empty cells then balls; row 1 full; a random cell in row 2.
    std::vector<int> map(kMapCells, 0);
    for (int c = 3; c < 11; ++c) map[c] = 2;
    for (int c = 0; c < 10; ++c) map[11 + c] = 4;
    map[22] = 6;
    ASSERT_TRUE(Start(41, LevelText(0, 20, map)));
    creatorBall* b = creatorBall::Instance.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->squares.size(), 71u * 11u);
    EXPECT_EQ(b->lastRow, 70);
    const pf::Vector3 p00 = b->GetSquare(0, 0)->transform().position();
    const pf::Vector3 p01 = b->GetSquare(0, 1)->transform().position();
    const pf::Vector3 p10 = b->GetSquare(1, 0)->transform().position();
    EXPECT_NEAR(p01.x - p00.x, 0.67f, 1e-4);
    EXPECT_NEAR(p10.x - p00.x, 0.33f, 1e-4);
    EXPECT_NEAR(p00.y - p10.y, 0.58f, 1e-4);
    EXPECT_NEAR(b->GetSquare(1, 0)->GetComponent<Grid>()->offset, 0.33f, 1e-6);
    EXPECT_NEAR(b->GetSquare(2, 0)->GetComponent<Grid>()->offset, 0.0f, 1e-6);

    // Each empty top cell got a star that counted at once.
    EXPECT_EQ(mainscript::Instance->TargetCounter, 3);
    Frames(40);  // the cells learn their balls
    int targets = 0, balls = 0;
    for (pf::Transform* t : pf::Find("-Ball")->transform().children()) {
        ++balls;
        targets += t->sceneObject().GetComponent<ball>()->isTarget;
    }
    EXPECT_EQ(balls, 8 + 10 + 1);
    EXPECT_EQ(targets, 8);
    ASSERT_NE(BallAt(0, 3), nullptr);
    EXPECT_TRUE(BallAt(0, 3)->GetComponent<ball>()->isTarget);
    EXPECT_FALSE(BallAt(1, 0)->GetComponent<ball>()->isTarget);
    // The random cell took the level's only... one of the level's colours.
    const std::string tag = BallAt(2, 0)->tag();
    EXPECT_TRUE(tag == "green" || tag == "violet") << tag;
    EXPECT_EQ(BallAt(0, 0), nullptr);
}

TEST_F(GameTest, RoundedLevelsHaveNoTargetsOrStars) {
    std::vector<int> map(kMapCells, 0);
    map[8 * 11 + 5] = 7;
    map[8 * 11 + 4] = 1;
    map[0] = 3;
    ASSERT_TRUE(Start(42, LevelText(1, 20, map)));
    EXPECT_EQ(mainscript::Instance->TargetCounter, 0);
    for (pf::Transform* t : pf::Find("-Ball")->transform().children())
        EXPECT_FALSE(t->sceneObject().GetComponent<ball>()->isTarget);
}

TEST_F(GameTest, CellSortsItsBallByHeightUnlessTheBallOptsOut) {
    std::vector<int> map(kMapCells, 0);
    map[0] = 1;
    map[1] = 2;
    ASSERT_TRUE(Start(43, LevelText(0, 20, map)));
    Frames(2);
    pf::SceneObject* cell = pf::CreateObject("probe");
    Grid* g = cell->AddComponent<Grid>();
    pf::SceneObject* b = BallAt(0, 0);
    ASSERT_NE(b, nullptr);
    auto* sr = b->GetComponent<pf::SpriteRenderer>();
    struct Case {
        float y;
        int order;
    } cases[] = {{0, 10}, {-5, 20}, {5, 6}};
    for (auto& c : cases) {
        cell->transform().SetPosition({0, c.y, 0});
        g->Busy(b);
        EXPECT_EQ(sr->sortingOrder, c.order) << c.y;
        EXPECT_EQ(b->GetComponent<ball>()->mesh.get(), cell);
    }
    // NotSorting: the cell takes the ball but leaves its order and its cell link alone.
    pf::SceneObject* other = pf::CreateObject("other");
    Grid* g2 = other->AddComponent<Grid>();
    other->transform().SetPosition({0, -5, 0});
    cell->transform().SetPosition({0, 0, 0});
    g->Busy(b);
    b->GetComponent<ball>()->NotSorting = true;
    g2->Busy(b);
    EXPECT_EQ(g2->Busy(), b);
    EXPECT_EQ(sr->sortingOrder, 10);
    EXPECT_EQ(b->GetComponent<ball>()->mesh.get(), cell);
    // The centre piece always draws at 100; none clears a cell and nothing else.
    b->GetComponent<ball>()->NotSorting = false;
    b->GetComponent<ColorBallScript>()->SetColor(BallColor::centerball);
    g2->Busy(b);
    EXPECT_EQ(sr->sortingOrder, 100);
    g2->Busy(nullptr);
    EXPECT_EQ(g2->Busy(), nullptr);
    EXPECT_EQ(sr->sortingOrder, 100);
    // A destroyed ball reads as a free cell.
    g->Busy(b);
    pf::Destroy(b);
    Frames(1);
    EXPECT_EQ(g->Busy(), nullptr);
}

TEST_F(GameTest, BallColourSetsSpriteAndTagTogether) {
    std::vector<int> map(kMapCells, 0);
    map[0] = 1;
    ASSERT_TRUE(Start(44, LevelText(0, 20, map)));
    Frames(2);
    pf::SceneObject* b = BallAt(0, 0);
    ASSERT_NE(b, nullptr);
    auto* cbs = b->GetComponent<ColorBallScript>();
    auto* sr = b->GetComponent<pf::SpriteRenderer>();
    cbs->SetColor(BallColor::centerball);
    EXPECT_EQ(b->tag(), "centerball");
    EXPECT_EQ(sr->sprite->name(), "ball_centerball");
    // A colour without a sprite of its name keeps sprite and tag, but is recorded.
    cbs->SetColor(BallColor::random);
    EXPECT_EQ(b->tag(), "centerball");
    EXPECT_EQ(sr->sprite->name(), "ball_centerball");
    EXPECT_EQ(cbs->mainColor, BallColor::random);

    // Far below the field: removed only once detached.
    pf::Ref<pf::SceneObject> ref = b;
    b->transform().SetPosition({0, -17, 0});
    Frames(2);
    EXPECT_TRUE(ref);
    b->transform().SetParent(nullptr, true);
    Frames(2);
    EXPECT_FALSE(ref);
}

// A special piece whose picture the ball's looks lack is drawn without a picture, and said so
// once; it was drawn as a plain ball of the random colour it was made from, which it is not.
TEST_F(GameTest, PieceWithoutItsPictureIsNotDrawnAsAColourAndIsLogged) {
    ASSERT_TRUE(Start(45, LevelText(0, 20, std::vector<int>(11, 1))));
    Frames(2);
    // A ball with every look but the light piece's.
    creatorBall::Instance->ball = pf::Template("ball", [](pf::SceneObject& root) {
        root.SetName("ball");
        auto* sr = root.AddComponent<pf::SpriteRenderer>();
        sr->sprite = pf::SpriteLibrary::Get("ball_blue");
        auto* looks = root.AddComponent<ColorBallScript>();
        for (const char* name : {"ball_blue", "ball_green", "ball_red"})
            looks->sprites.push_back(pf::SpriteLibrary::Get(name));
    });
    std::array<int, kMapCells> map{};
    map[2 * 11 + 3] = 9;
    map[2 * 11 + 7] = 9;
    logs.clear();
    creatorBall::Instance->LoadMap(map);
    const std::vector<pf::SceneObject*> pieces = pf::FindObjectsWithTag("light");
    ASSERT_EQ(pieces.size(), 2u);
    for (pf::SceneObject* piece : pieces)
        EXPECT_EQ(piece->GetComponent<pf::SpriteRenderer>()->sprite, nullptr)
            << "drawn as " << piece->GetComponent<pf::SpriteRenderer>()->sprite->name();
    int told = 0;
    for (const std::string& l : logs) told += l.find("\"ball_light\"") != std::string::npos;
    EXPECT_EQ(told, 1);
}

}  // namespace popfield::test
