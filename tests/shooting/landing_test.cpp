// Shots on the real game scene: where a shot stops, what its landing moves, and that every shot
// ends.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "field/ball.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
constexpr int kFieldLayer = 9;
constexpr int kColumns = 11;
constexpr float kCircle = 0.3f;  // the flying ball's circle
constexpr float kSlop = 0.03f;   // Box2D stops a touch this much short or deep

int Cell(int row, int col) {
    return row * kColumns + col;
}

// Three colours so that no two neighbours share one: nothing in such a field ever pops.
int NoPairColour(int row, int col) {
    return (col + 2 * (row % 2)) % 3 + 1;
}

class Shots : public GameTest {
  protected:
    // Waits for the launcher, then presses and releases at a world point, as a player would.
    pf::Ref<pf::SceneObject> Shoot(pf::Vector2 at) {
        auto& hooks = pf::sim::GetHooks();
        for (int i = 0; i < 300 && !hooks.canLaunch(); ++i) Frames(1);
        EXPECT_TRUE(hooks.canLaunch());
        Grid* g = mainscript::Instance->boxCatapult->GetComponent<Grid>();
        pf::Ref<pf::SceneObject> shot(g->Busy());
        const pf::Vector3 s = pf::Camera::main()->WorldToScreenPoint({at.x, at.y, 0});
        pf::Input::QueuePointerDown({s.x, s.y});
        Frames(1);
        pf::Input::QueuePointerUp({s.x, s.y});
        Frames(1);
        return shot;
    }
    // Runs frames until the shot has stopped flying; false if it never does within 5 s.
    bool UntilStopped(const pf::Ref<pf::SceneObject>& shot) {
        for (int i = 0; i < 300; ++i) {
            ball* b = shot ? shot->GetComponent<ball>() : nullptr;
            if (!b || !b->setTarget) return true;
            Frames(1);
        }
        return false;
    }
    static std::vector<ball*> FieldBalls() {
        std::vector<ball*> out;
        if (pf::SceneObject* parent = pf::Find("-Ball"))
            for (pf::Transform* t : parent->transform().children())
                if (ball* b = t->sceneObject().GetComponent<ball>(); b && !b->destroyed)
                    out.push_back(b);
        return out;
    }
};
}  // namespace

// A shot stops where it first touches a field ball: its circle reaches a ball there and overlaps
// none by more than the physics slop. Stopping a physics step late, it stood up to 0.3 units
// deeper, inside the ball it hit or in the gap beside it.
TEST_F(Shots, AShotStopsWhereItFirstTouchesTheField) {
    // Vertical: row 0 full, row 1 with gaps between pairs; Rounded: a small wheel.
    std::vector<int> vertical(kColumns, 1);
    vertical.resize(2 * kColumns, 0);
    for (int c : {0, 1, 4, 5, 8, 9}) vertical[Cell(1, c)] = 2;
    std::vector<int> rounded(70 * kColumns, 0);
    rounded[Cell(8, 5)] = 7;
    for (int c : {4, 6}) rounded[Cell(8, c)] = 1;
    for (int c : {4, 5}) rounded[Cell(7, c)] = rounded[Cell(9, c)] = 2;
    struct Case {
        const char* what;
        int gm;
        const std::vector<int>* map;
        pf::Vector2 aim;
    } cases[] = {
        {"straight at the gap's edge", 0, &vertical, {-0.6f, 3}},
        {"into a gap", 0, &vertical, {0.9f, 3}},
        {"slanting left", 0, &vertical, {-1.7f, 3}},
        {"slanting right", 0, &vertical, {2.2f, 3.5f}},
        {"off the right wall", 0, &vertical, {3, -1}},
        {"off the left wall", 0, &vertical, {-3.4f, 0.5f}},
        {"wheel, centre", 1, &rounded, {0, 2}},
        {"wheel, left side", 1, &rounded, {-0.7f, 2}},
        {"wheel, right edge", 1, &rounded, {1.1f, 2}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        pf::Engine::Reset();
        ASSERT_TRUE(Start(1, LevelText(k.gm, 5, *k.map, 2)));
        Play();
        pf::Ref<pf::SceneObject> shot = Shoot(k.aim);
        ASSERT_TRUE(UntilStopped(shot));
        ASSERT_TRUE(shot);
        const pf::Vector2 at = mainscript::lastBall;
        const auto deep = pf::Physics2D::OverlapCircleAll(at, kCircle - kSlop, 1 << kFieldLayer);
        EXPECT_TRUE(deep.empty()) << "inside " << deep.front()->sceneObject().name() << " at "
                                  << at.x << ", " << at.y;
        // Its box reaches a little further than its circle across the corners.
        EXPECT_FALSE(pf::Physics2D::OverlapCircleAll(at, 0.36f + kSlop, 1 << kFieldLayer).empty())
            << "touches nothing at " << at.x << ", " << at.y;
        StopGame();
    }
}

// The landing's push-back moves the balls around it a little and brings them back: the landed
// ball goes away from the ball it hit, never far. Pushed away from "the first collider found"
// (often its own) with force 1/dist, it was thrown hundreds of units once the wheel had turned.
TEST_F(Shots, PushBackMovesNoBallFarFromItsCell) {
    std::vector<int> map(70 * kColumns, 0);
    map[Cell(8, 5)] = 7;
    for (int r = 6; r <= 10; ++r)
        for (int c = 3; c <= 7; ++c)
            if (map[Cell(r, c)] == 0) map[Cell(r, c)] = NoPairColour(r, c);
    for (float x : {-1.3f, 1.0f, -0.4f, 1.6f}) {
        SCOPED_TRACE(x);
        pf::Engine::Reset();
        ASSERT_TRUE(Start(1, LevelText(1, 5, map, 3)));
        Play();
        pf::Ref<pf::SceneObject> shot = Shoot({x, 2});
        ASSERT_TRUE(UntilStopped(shot));
        float worst = 0;
        std::string who;
        for (int f = 0; f < 90; ++f) {
            Frames(1);
            for (ball* b : FieldBalls()) {
                if (!b->mesh) continue;
                const float d = pf::Vector3::Distance(b->transform().position(),
                                                      b->mesh->transform().position());
                if (d > worst) {
                    worst = d;
                    who = b->name();
                }
            }
        }
        EXPECT_LT(worst, 0.35f) << who;
        StopGame();
    }
}

// A slide after a shot puts the lowest ball's resting place at y 0.2, also when that ball is
// being pushed back at the moment the slide reads it.
TEST_F(Shots, SlideReadsWhereBallsRestNotWhereAPushHasThem) {
    // Row 0 and a chain from it down to row 9 (y -0.58, below the -0.3 that lifts the field).
    std::vector<int> map(kColumns, 1);
    map.resize(10 * kColumns, 0);
    for (int r = 1; r <= 9; ++r) map[Cell(r, 5)] = 1;
    ASSERT_TRUE(Start(1, LevelText(0, 5, map, 1)));
    Play();
    ball* lowest = nullptr;
    for (ball* b : FieldBalls())
        if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b;
    ASSERT_NE(lowest, nullptr);
    const float restY = lowest->transform().position().y;
    ASSERT_NEAR(restY, -0.58f, 0.01f);

    creatorBall::Instance->MoveLevelDown();
    Frames(2);
    // Pushed down from just above it, as hard as a push goes, while the slide's 0.1 s run.
    ball::AnimTable table;
    lowest->PlayHitAnimCorStart(lowest->transform().position() + pf::Vector3{0, 0.01f, 0}, 0,
                                table);
    Frames(150);
    EXPECT_NEAR(lowest->transform().position().y, 0.2f, 0.02f);
}

// A push-back that reaches a centre piece leaves the field where it was: the piece never moves,
// and its resting place is where it is. It was the field's origin, and the slide after the
// first shot lifted a roof of centre pieces by 0.2 (the next shot then landed a cell off).
TEST_F(Shots, APushReachingACentrePieceLeavesTheFieldWhereItWas) {
    std::vector<int> map(kColumns, 7);
    map.resize(kMapCells, 0);
    ASSERT_TRUE(Start(1, LevelText(0, 5, map, 1)));
    Play();
    pf::SceneObject* field = pf::Find("-Meshes");
    const float before = field->transform().position().y;
    pf::SceneObject* cell = creatorBall::Instance->GetSquare(4, 4);
    const pf::Vector3 at = cell->transform().position();
    pf::Ref<pf::SceneObject> shot = Shoot({at.x, at.y});
    ASSERT_TRUE(UntilStopped(shot));
    for (ball* b : FieldBalls())
        if (b->sceneObject().CompareTag("centerball")) {
            const pf::Vector3 rest = b->RestingPosition(), now = b->transform().position();
            EXPECT_NEAR(rest.x, now.x, 1e-4f);
            EXPECT_NEAR(rest.y, now.y, 1e-4f);
        }
    Frames(240);
    EXPECT_NEAR(field->transform().position().y, before, 1e-4f);
}

// With every cell of the field taken a shot has nowhere to go: it is lost soon and the launcher
// is ready again. It used to search for a free cell for about 13 s.
TEST_F(Shots, AShotIntoAFullFieldEndsSoon) {
    std::vector<int> map(70 * kColumns);
    for (int r = 0; r < 70; ++r)
        for (int c = 0; c < kColumns; ++c) map[Cell(r, c)] = NoPairColour(r, c);
    ASSERT_TRUE(Start(1, LevelText(0, 9, map, 3)));
    Play();
    // The 71st row of cells, below the map's rows, is filled too.
    creatorBall* builder = creatorBall::Instance.get();
    for (int c = 0; c < kColumns; ++c) {
        pf::SceneObject* cell = builder->GetSquare(70, c);
        ASSERT_NE(cell, nullptr);
        pf::SceneObject* b = builder->createBall(
            cell->transform().position(), static_cast<BallColor>(NoPairColour(70, c)), false, 70);
        cell->GetComponent<Grid>()->Busy(b);
    }
    mainscript::Instance->connectNearBallsGlobal();
    const size_t before = FieldBalls().size();
    const float moves = LevelData::LimitAmount();

    pf::Ref<pf::SceneObject> shot = Shoot({0.2f, 3});
    auto& hooks = pf::sim::GetHooks();
    int frames = 0;
    while (frames < 600 && !hooks.canLaunch()) {
        Frames(1);
        ++frames;
    }
    EXPECT_LT(frames, 3 * 60) << "the launcher was still locked";
    EXPECT_FALSE(shot);  // lost: popped and gone
    EXPECT_EQ(FieldBalls().size(), before);
    EXPECT_EQ(LevelData::LimitAmount(), moves);
}

}  // namespace popfield::test
