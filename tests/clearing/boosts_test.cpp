// The boost balls and the special pieces on the real game scene.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "field/ball.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
using Cell = std::pair<int, int>;  // row, column
constexpr int kVertical = 0;
constexpr int kBlue = 1, kGreen = 2, kRed = 3;

pf::SceneObject* BallAt(Cell c) {
    pf::SceneObject* cell = creatorBall::Instance->GetSquare(c.first, c.second);
    Grid* g = cell ? cell->GetComponent<Grid>() : nullptr;
    return g ? g->Busy() : nullptr;
}

bool Gone(const pf::Ref<pf::SceneObject>& r) {
    if (!r) return true;
    ball* b = r->GetComponent<ball>();
    return b && b->Destroyed();
}

// Row 0 full (colours 1, 2, 3 in turn, so nothing pops), then what the case adds.
std::vector<int> TopRow() {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < 11; ++c) map[c] = 1 + c % 3;
    return map;
}

class BoostTest : public GameTest {
  protected:
    void Begin(const std::vector<int>& map, uint64_t seed = 1) {
        pf::Resources::SetText("Levels/62", LevelText(kVertical, 30, map));
        Options o;
        o.level = 62;
        o.seed = seed;
        std::string error;
        ASSERT_TRUE(StartGame(o, true, &error)) << error;
        Play();
        Frames(60);
        score0 = mainscript::Score();
    }
    // Shoots the catapult ball at the world point, as a tap there would, and waits for the end.
    void ShootAt(pf::Vector3 at) {
        auto& hooks = pf::sim::GetHooks();
        for (int i = 0; i < 600 && !hooks.canLaunch(); ++i) Frames(1);
        ASSERT_TRUE(hooks.canLaunch());
        const pf::Vector3 s = pf::Camera::main()->WorldToScreenPoint(at);
        pf::Input::QueuePointerDown({s.x, s.y});
        Frames(1);
        pf::Input::QueuePointerUp({s.x, s.y});
        Frames(2);
        for (int i = 0; i < 900 && !hooks.settled(); ++i) Frames(1);
        ASSERT_TRUE(hooks.settled());
    }
    pf::Vector3 Above(Cell c) {
        const pf::Vector3 p = BallAt(c)->transform().position();
        return {p.x, p.y, 0};
    }
    ball* Catapult() {
        pf::SceneObject* c = mainscript::Instance->boxCatapult->GetComponent<Grid>()->Busy();
        return c ? c->GetComponent<ball>() : nullptr;
    }
    int Gained() const { return mainscript::Score() - score0; }
    int score0 = 0;
};
}  // namespace

TEST_F(BoostTest, ColourBallAgainstOneBallPopsBothForThirtyAndIsAMiss) {
    // A lone top-row ball: nothing else within reach of the burst.
    std::vector<int> map(kMapCells, 0);
    for (int c : {0, 1, 2, 5, 8, 9, 10}) map[c] = 1 + c % 3;
    Begin(map);
    const pf::Ref<pf::SceneObject> lone = BallAt({0, 5});
    ASSERT_TRUE(lone);
    mainscript::Instance->UseBoost(BoostType::ColorBallBoost);
    ASSERT_TRUE(Catapult() && Catapult()->sceneObject().CompareTag("Ball"));
    const float moves = LevelData::LimitAmount();
    ShootAt(Above({0, 5}));
    EXPECT_TRUE(Gone(lone));
    EXPECT_EQ(Gained(), 30);                           // a list of two: 10 and 20
    EXPECT_EQ(mainscript::Instance->ComboCount(), 0);  // the check after the burst is a miss
    EXPECT_EQ(mainscript::Instance->countOfPreparedToDestroy, 1);
    EXPECT_EQ(LevelData::LimitAmount(), moves - 1);
}

TEST_F(BoostTest, ColourBallSparesCentrePieceCreaturesAndEmptyMarkers) {
    std::vector<int> map = TopRow();
    map[1 * 11 + 5] = kBlue;
    map[2 * 11 + 5] = kRed;
    Begin(map);
    // Pieces other parts make: the burst must leave them whatever their tag says.
    const char* spared[] = {"centerball", "animal", "animal_cherry", "empty", "empty_marker"};
    for (const char* tag : spared) {
        SCOPED_TRACE(tag);
        const pf::Ref<pf::SceneObject> tip = BallAt({2, 5});
        const pf::Ref<pf::SceneObject> mid = BallAt({1, 5});
        ASSERT_TRUE(tip && mid);
        tip->SetTag(tag);
        mid->SetTag(tag);
        score0 = mainscript::Score();
        mainscript::Instance->UseBoost(BoostType::ColorBallBoost);
        ShootAt(Above({2, 5}));
        EXPECT_GT(Gained(), 0);  // it did burst (itself at least)
        EXPECT_FALSE(Gone(tip));
        EXPECT_FALSE(Gone(mid));
    }
}

namespace {
// Rows 0-9 full, coloured so that no two neighbours match (nothing pops but what burns).
std::vector<int> Block() {
    std::vector<int> map(kMapCells, 0);
    for (int r = 0; r <= 9; ++r)
        for (int c = 0; c < 11; ++c) {
            const int q = c - (r - (r & 1)) / 2;
            map[r * 11 + c] = 1 + (((q - r) % 3) + 3) % 3;
        }
    return map;
}
}  // namespace

TEST_F(BoostTest, FireBallBurnsNineBallsAndStopsAtTheTenth) {
    Begin(Block());
    const size_t before = mainscript::Instance->Balls->transform().children().size();
    mainscript::Instance->UseBoost(BoostType::FireBallBoost);
    ASSERT_TRUE(Catapult() && Catapult()->fireBall);
    ShootAt({0.1f, 4, 0});
    Frames(1);
    EXPECT_EQ(Gained(), 100);  // 9 balls of 10, and the fire ball's own pop
    // It stopped in the field, at its tenth ball, not off the top of the screen.
    EXPECT_LT(mainscript::lastBall.y, 5.0f);
    EXPECT_EQ(mainscript::Instance->Balls->transform().children().size(), before - 9);
}

TEST_F(BoostTest, FireBallPassesCreaturesEmptyMarkersAndTheCentrePiece) {
    Begin(Block());
    // The three lowest in its way, straight up from the launcher.
    std::vector<pf::Ref<pf::SceneObject>> passed{BallAt({9, 4}), BallAt({9, 5}), BallAt({8, 5})};
    const char* tags[] = {"animal", "empty", "centerball"};
    for (int i = 0; i < 3; ++i) passed[static_cast<size_t>(i)]->SetTag(tags[i]);
    mainscript::Instance->UseBoost(BoostType::FireBallBoost);
    ShootAt({0.1f, 4, 0});
    for (auto& p : passed) EXPECT_FALSE(Gone(p)) << p->tag();
    EXPECT_EQ(Gained(), 100);  // still nine burnt: the passed pieces cost no contact
    EXPECT_LT(mainscript::lastBall.y, 5.0f);
}

TEST_F(BoostTest, SpecialPiecesOfferNoColourToTheLauncher) {
    std::vector<int> map = TopRow();
    for (int c = 0; c < 11; ++c) map[c] = kRed;
    map[11 + 2] = 9;
    map[11 + 4] = 10;
    map[11 + 6] = 11;
    Begin(map);
    mainscript::Instance->GetColorsInGame();
    ASSERT_EQ(mainscript::colorsDict.size(), 1u);
    EXPECT_EQ(mainscript::colorsDict[0], BallColor::red);
}

class CloudTest : public BoostTest, public ::testing::WithParamInterface<uint64_t> {};

// Greens pop next to three clouds; red is then the only colour on the field, though the level
// has green and blue too.
TEST_P(CloudTest, CloudTakesAColourThatIsOnTheField) {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < 11; ++c) map[c] = kRed;
    map[10] = kBlue;
    for (int c = 0; c < 3; ++c) map[11 + c] = kGreen;
    map[11 + 3] = 10;
    map[22 + 2] = 10;
    map[22 + 3] = 10;
    Begin(map, GetParam());
    std::vector<pf::Ref<pf::SceneObject>> clouds{BallAt({1, 3}), BallAt({2, 2}), BallAt({2, 3})};
    for (auto& c : clouds) ASSERT_TRUE(c && c->CompareTag("cloud"));
    // The blue goes first, so only red is left once the greens have popped.
    mainscript::Instance->destroy(BallAt({0, 10}));
    BallAt({1, 0})->GetComponent<ball>()->checkNearestColor();
    Frames(30);
    for (auto& c : clouds) {
        ASSERT_TRUE(c);
        EXPECT_EQ(c->tag(), "red");
        EXPECT_EQ(c->GetComponent<ColorBallScript>()->mainColor, BallColor::red);
    }
}
INSTANTIATE_TEST_SUITE_P(Seeds, CloudTest, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace popfield::test

namespace popfield::test {

// Thirteen clouds crowd round a landed ball: only the first ten pieces the search returns
// (the landed ball may be one of them) are looked at.
TEST_F(BoostTest, OnlyTheFirstTenNeighboursAreLookedAt) {
    std::vector<int> map = TopRow();
    map[11 + 5] = kBlue;
    Begin(map);
    pf::SceneObject* landed = BallAt({1, 5});
    ASSERT_TRUE(landed);
    const pf::Vector3 p = landed->transform().position();
    std::vector<pf::Ref<pf::SceneObject>> clouds;
    for (int i = 0; i < 13; ++i) {
        const float a = i * 0.48f;
        pf::SceneObject* c = creatorBall::Instance->createBall(
            p + pf::Vector3{0.2f * std::cos(a), 0.2f * std::sin(a), 0}, BallColor::blue, false, 5);
        ASSERT_TRUE(c);
        c->SetTag("cloud");
        clouds.emplace_back(c);
    }
    Frames(1);
    landed->GetComponent<ball>()->FindLight(landed);
    int changed = 0;
    for (auto& c : clouds) changed += c && !c->CompareTag("cloud");
    EXPECT_GE(changed, 9);
    EXPECT_LE(changed, 10);
}

}  // namespace popfield::test

namespace popfield::test {

TEST_F(BoostTest, ScorePickupsEnterBetweenMinusTwoAndFourAndGoPastTheWalls) {
    Begin(TopRow());
    std::vector<pf::Ref<pf::SceneObject>> pickups;
    for (int i = 0; i < 20; ++i) {
        pf::SceneObject* p = pf::Instantiate(mainscript::Instance->BonusScore);
        ASSERT_TRUE(p);
        const pf::Vector3 at = p->transform().position();
        EXPECT_TRUE(at.y == std::round(at.y) && at.y >= -2 && at.y <= 4) << at.y;
        EXPECT_EQ(std::fabs(at.x), 3.0f);
        pickups.emplace_back(p);
    }
    Frames(60 * 20);
    for (auto& p : pickups) EXPECT_FALSE(p) << "still at x " << p->transform().position().x;
}

// The liana, once caught, makes the next landed shot take the whole row it lands in down, and
// goes out.
TEST_F(BoostTest, ElectricLianaStrikesTheRowOfTheNextLandedShot) {
    std::vector<int> map = TopRow();
    for (int c = 0; c < 11; ++c) map[11 + c] = 1 + (c + 1) % 3;
    map[11 + 5] = 0;  // a gap the shot lands in
    Begin(map);
    std::vector<pf::Ref<pf::SceneObject>> row;
    for (int c = 0; c < 11; ++c)
        if (c != 5) row.emplace_back(BallAt({1, c}));
    mainscript::Instance->SwitchLianaBoost();
    ASSERT_TRUE(mainscript::ElectricBoost);
    EXPECT_TRUE(mainscript::Instance->ElectricLiana->activeSelf());
    ShootAt(creatorBall::Instance->GetSquare(1, 5)->transform().position());
    EXPECT_FALSE(mainscript::ElectricBoost);
    EXPECT_FALSE(mainscript::Instance->ElectricLiana->activeSelf());
    for (auto& r : row) EXPECT_TRUE(!r || !r->transform().parent());  // fallen
    EXPECT_NE(BallAt({0, 5}), nullptr);                               // the top row stays
}

}  // namespace popfield::test
