// Plays shipped levels with a simple greedy player (aim at the reachable ball of the catapult's
// colour with most neighbours of that colour) to check they can be won within their moves. Like a
// player who sees the wheel emptied, it holds its fire while the centre piece is being checked:
// a ball shot into the field then would keep the piece caught.
#include "tests/game/game_fixture.hpp"

#include <cstdio>

#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "shooting/ball.hpp"

namespace popfield::test {

namespace {
// The catapult ball's colour, or "".
std::string CatapultColour() {
    mainscript* m = mainscript::Instance.get();
    Grid* g = m && m->boxCatapult ? m->boxCatapult->GetComponent<Grid>() : nullptr;
    return g && g->Busy() ? g->Busy()->tag() : "";
}

// A field ball of the catapult's colour that a straight shot reaches first, with the most
// neighbours of its colour; else the highest reachable ball.
bool ChooseAim(pf::Vector2 from, pf::Vector2* aim) {
    const std::string colour = CatapultColour();
    pf::SceneObject* field = pf::Find("-Ball");
    if (!field) return false;
    int best = -1;
    for (pf::Transform* t : field->transform().children()) {
        pf::SceneObject& o = t->sceneObject();
        pf::Vector2 p = t->position();
        if (p.y < -1.2f) continue;
        pf::Vector2 dir = (p - from).normalized();
        pf::SceneObject* first = nullptr;
        for (const auto& hit : pf::Physics2D::LinecastAll(from + dir * 0.5f, p, 1 << 9)) {
            first = &hit.collider->sceneObject();
            break;
        }
        if (first != &o) continue;
        int score = 0;
        if (o.tag() == colour) {
            score = 100;
            for (pf::Collider2D* c : pf::Physics2D::OverlapCircleAll(p, 0.75f, 1 << 9))
                if (c->sceneObject().tag() == colour) score += 10;
        }
        score += static_cast<int>(p.y);  // higher first among equals
        if (score > best) {
            best = score;
            *aim = p;
        }
    }
    return best >= 0;
}
}  // namespace

TEST_F(GameTest, EveryShippedLevelCanBeWonByAGreedyPlayer) {
    auto& hooks = pf::sim::GetHooks();
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        pf::Engine::Reset();
        Options o;
        o.level = level;
        std::string error;
        ASSERT_TRUE(StartGame(o, true, &error)) << error;
        Play();
        SetPopupActive("Canvas", "PreTutorial", false);
        int shots = 0;
        for (int guard = 0; guard < 20000; ++guard) {
            GameState s = GamePlay::Instance->GameStatus();
            if (s == GameState::Win || s == GameState::GameOver) break;
            if (!hooks.canLaunch || !hooks.canLaunch() || s == GameState::WaitForTarget2) {
                Frames(1);
                continue;
            }
            pf::Vector2 from = mainscript::Instance->boxCatapult->transform().position();
            pf::Vector2 aim{0, 3};
            if (!ChooseAim(from, &aim)) aim = {0, 3};
            pf::Vector3 screen = pf::Camera::main()->WorldToScreenPoint({aim.x, aim.y, 0});
            pf::Input::QueuePointerDown({screen.x, screen.y});
            Frames(1);
            pf::Input::QueuePointerUp({screen.x, screen.y});
            Frames(1);
            ++shots;
            for (int i = 0; i < 600 && !(hooks.settled && hooks.settled()); ++i) Frames(1);
        }
        std::printf("level %d: %s after %d shots, moves left %.0f, targets %d\n", level,
                    GameStateName(GamePlay::Instance->GameStatus()).data(), shots,
                    LevelData::LimitAmount(), mainscript::Instance->TargetCounter);
        EXPECT_EQ(GamePlay::Instance->GameStatus(), GameState::Win);
        StopGame();
    }
}

}  // namespace popfield::test
