#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "field/ball.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
using Cell = std::pair<int, int>;  // row, column

// Scrolls like Vertical, but no top-row goal ends the level; its creature sits at row 0,
// column 9, where no test below puts a ball of its own.
constexpr int kAnimals = 2;
constexpr int kCreatureColumn = 9;

pf::SceneObject* BallAt(Cell c) {
    pf::SceneObject* cell = creatorBall::Instance->GetSquare(c.first, c.second);
    Grid* g = cell ? cell->GetComponent<Grid>() : nullptr;
    return g ? g->Busy() : nullptr;
}

bool Popped(pf::SceneObject* o) {
    ball* b = o->GetComponent<ball>();
    return b && b->Destroyed() && o->layer() == 0;
}

class PoppingTest : public GameTest {
  protected:
    // A field of `colour` balls at `cells` (blue by default) plus `others` in red.
    void Field(const std::vector<Cell>& cells, const std::vector<Cell>& others = {},
               int colour = 1) {
        std::vector<int> map(kMapCells, 0);
        for (auto [r, c] : cells) map[r * 11 + c] = colour;
        for (auto [r, c] : others) map[r * 11 + c] = 3;
        ASSERT_TRUE(Start(61, LevelText(kAnimals, 20, WithCreature(map, kCreatureColumn))));
        Frames(40);  // the cells learn their balls
        for (const Cell& c : cells) {
            ASSERT_NE(BallAt(c), nullptr) << c.first << "," << c.second;
            refs.emplace_back(BallAt(c));
        }
    }
    // Runs the colour check on `o` as the frame loop does for a settled shot.
    void Check(pf::SceneObject* o) {
        score0 = mainscript::Score();
        misses0 = mainscript::Instance->bounceCounter;
        o->GetComponent<ball>()->checkNearestColor();
    }
    int Gained() const { return mainscript::Score() - score0; }
    int popped() const {
        int n = 0;
        for (auto& r : refs) n += r && Popped(r.get());
        return n;
    }
    std::vector<pf::Ref<pf::SceneObject>> refs;
    int score0 = 0, misses0 = 0;
};
}  // namespace

struct GroupCase {
    const char* name;
    std::vector<Cell> cells;  // the first one is the landed ball
    bool pops;
    int points;
};
void PrintTo(const GroupCase& c, std::ostream* os) {
    *os << c.name;
}

class GroupSizes : public PoppingTest, public ::testing::WithParamInterface<GroupCase> {};

// A row-0 pair, a triangle (row 1 is shifted right between its two upper neighbours), and
// the triangle grown by one and by two balls.
INSTANTIATE_TEST_SUITE_P(
    Popping, GroupSizes,
    ::testing::Values(GroupCase{"two", {{0, 4}, {0, 5}}, false, 0},
                      GroupCase{"triangle", {{0, 4}, {0, 5}, {1, 4}}, true, 60},
                      GroupCase{"four", {{0, 4}, {0, 5}, {1, 4}, {0, 6}}, true, 100},
                      GroupCase{"five", {{0, 4}, {0, 5}, {1, 4}, {0, 6}, {1, 5}}, true, 150}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_P(GroupSizes, ThreeOrMorePopOneBallPerFrameAndScoreTheGroup) {
    const GroupCase& g = GetParam();
    // A red ball touching the group never joins it.
    Field(g.cells, {{1, 3}});
    pf::Ref<pf::SceneObject> red = BallAt({1, 3});
    mainscript::Instance->ComboCount(2);
    Check(refs[0].get());
    mainscript* m = mainscript::Instance.get();
    EXPECT_EQ(m->countOfPreparedToDestroy, static_cast<int>(g.cells.size()));
    if (!g.pops) {
        Frames(3);
        EXPECT_EQ(popped(), 0);
        EXPECT_EQ(m->bounceCounter, misses0 + 1);
        EXPECT_EQ(m->ComboCount(), 0);
        EXPECT_EQ(Gained(), 0);
        return;
    }
    EXPECT_EQ(m->ComboCount(), 3);
    EXPECT_EQ(m->bounceCounter, 0);
    // The landed ball goes at once, the others one per frame.
    EXPECT_EQ(popped(), 1);
    Frames(1);
    EXPECT_EQ(popped(), 2);
    Frames(static_cast<int>(g.cells.size()));
    EXPECT_EQ(popped(), static_cast<int>(g.cells.size()));
    EXPECT_EQ(Gained(), g.points);
    ASSERT_TRUE(red);
    EXPECT_FALSE(Popped(red.get()));
    // Gone a second after their pop; the red ball stays.
    Frames(70);
    for (auto& r : refs) EXPECT_FALSE(r);
    EXPECT_TRUE(red);
}

TEST_F(PoppingTest, WindingChainIsFoundLinkByLinkAndTenOrMorePopInOneFrame) {
    // Row 0 columns 0-4, down through (1,4), back along row 2 to column 0; row 1 columns 0-3
    // sit inside the bend in red. A blue ball at (0,10) touches none of it.
    std::vector<Cell> chain;
    for (int c = 0; c <= 4; ++c) chain.push_back({0, c});
    chain.push_back({1, 4});
    for (int c = 4; c >= 0; --c) chain.push_back({2, c});
    std::vector<Cell> cells = chain;
    cells.push_back({0, 10});
    Field(cells, {{1, 0}, {1, 1}, {1, 2}, {1, 3}});
    Check(BallAt({2, 0}));  // the far end
    EXPECT_EQ(mainscript::Instance->countOfPreparedToDestroy, 11);
    EXPECT_EQ(popped(), 11);  // 20 per frame from 10 on: all at once
    EXPECT_FALSE(Popped(refs.back().get()));
    Frames(2);
    EXPECT_EQ(Gained(), 5 * 11 * 12);
    for (Cell c : std::vector<Cell>{{1, 0}, {1, 1}, {1, 2}, {1, 3}})
        EXPECT_FALSE(Popped(BallAt(c)));
}

// Only the landed ball looks 0.9 around; later steps look 1.0, so a ball 0.95 away joins
// through a group member next to it, never directly.
TEST_F(PoppingTest, BallJustOutOfTheFirstRingIsReachedOnlyThroughAnother) {
    for (bool bridge : {false, true}) {
        SCOPED_TRACE(bridge ? "with a blue bridge" : "without");
        // Landed (4,2); the bridge (4,3); the far one moved 0.95 right of the landed ball,
        // with a blue partner (4,5) beyond it.
        Field({{4, 2}, {4, 3}, {4, 6}, {4, 5}});
        pf::SceneObject* landed = refs[0].get();
        pf::SceneObject* far = refs[2].get();
        far->transform().SetPosition(landed->transform().position() + pf::Vector3{0.95f, 0, 0});
        refs[3]->transform().SetPosition(far->transform().position() + pf::Vector3{0.67f, 0, 0});
        if (!bridge) refs[1]->SetTag("red");
        Frames(1);
        Check(landed);
        Frames(6);
        EXPECT_EQ(Popped(far), bridge);
        EXPECT_EQ(popped(), bridge ? 4 : 0);
        TearDown();
        SetUp();
        refs.clear();
    }
}

struct TagCase {
    const char* name;
    std::vector<std::string> tags;  // landed ball and its two triangle partners
    bool pops;
};
void PrintTo(const TagCase& c, std::ostream* os) {
    *os << c.name;
}
class BoostTags : public PoppingTest, public ::testing::WithParamInterface<TagCase> {};
INSTANTIATE_TEST_SUITE_P(
    Popping, BoostTags,
    ::testing::Values(TagCase{"boost_partner", {"blue", "Ball", "blue"}, false},
                      TagCase{"boost_landed", {"Ball", "blue", "blue"}, false},
                      TagCase{"boosts_together", {"Ball", "Ball", "Ball"}, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_P(BoostTags, BoostBallsGroupOnlyWithEachOther) {
    Field({{0, 4}, {0, 5}, {1, 4}, {0, 6}});
    for (size_t i = 0; i < 3; ++i) refs[i]->SetTag(GetParam().tags[i]);
    Check(refs[0].get());
    Frames(5);
    EXPECT_EQ(popped() > 0, GetParam().pops);
}

TEST_F(PoppingTest, RainbowPiecesTakeTheLandedColour) {
    // The landed blue ball, a blue neighbour and a red "Rainbow" piece make three.
    Field({{0, 4}, {0, 5}}, {{1, 4}});
    pf::SceneObject* rainbow = BallAt({1, 4});
    rainbow->SetName("ballRainbow");
    Check(refs[0].get());
    EXPECT_EQ(rainbow->tag(), "blue");
    Frames(4);
    EXPECT_TRUE(Popped(rainbow));
    EXPECT_EQ(popped(), 2);
}

TEST_F(PoppingTest, SinglePopsAndClearingTheField) {
    Field({{0, 1}, {0, 3}, {0, 5}, {0, 7}});
    mainscript* m = mainscript::Instance.get();
    m->bounceCounter = 3;
    // The single pop scores 10 at the ball that runs it, not at the popped one.
    score0 = mainscript::Score();
    refs[0]->GetComponent<ball>()->DestroySingle(refs[1].get(), 0);
    EXPECT_TRUE(Popped(refs[1].get()));
    EXPECT_FALSE(Popped(refs[0].get()));
    EXPECT_EQ(m->bounceCounter, 0);
    Frames(1);
    EXPECT_EQ(Gained(), 10);

    // Without score; the centre piece stays.
    refs[2]->SetTag("centerball");
    m->destroyAllballs();
    EXPECT_TRUE(Popped(refs[0].get()));
    EXPECT_TRUE(Popped(refs[3].get()));
    EXPECT_FALSE(Popped(refs[2].get()));
    Frames(70);
    EXPECT_EQ(Gained(), 10);
    EXPECT_FALSE(refs[0]);
    EXPECT_TRUE(refs[2]);
}

TEST_F(PoppingTest, PoppedBallSwellsAndCannotBeSeenOrHit) {
    Field({{0, 4}, {0, 5}, {1, 4}});
    pf::SceneObject* o = refs[2].get();
    const pf::Vector3 s0 = o->transform().localScale();
    Check(refs[0].get());
    Frames(4);
    ASSERT_TRUE(Popped(o));
    EXPECT_GT(o->transform().localScale().x, s0.x);
    EXPECT_LE(o->transform().localScale().x, s0.x * 1.2f + 1e-4f);
    EXPECT_FALSE(o->GetComponent<pf::SpriteRenderer>()->enabled());
    for (pf::Collider2D* c : o->GetComponents<pf::Collider2D>()) EXPECT_FALSE(c->enabled());
    // Its cell reads as free once it is gone.
    Frames(70);
    EXPECT_EQ(BallAt({1, 4}), nullptr);
}

}  // namespace popfield::test
