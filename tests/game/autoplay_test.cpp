// Plays shipped levels with a simple greedy player (aim at the reachable ball of the catapult's
// colour with most neighbours of that colour, swap when only the waiting ball has a group to join,
// on a turning field keep near the centre piece) to check they can be won within their moves. Like
// a player who sees the wheel emptied, it holds its fire while the centre piece is being checked:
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
// The colour of the ball in a launcher box, or "".
std::string BoxColour(const pf::Ref<pf::SceneObject>& box) {
    Grid* g = box ? box->GetComponent<Grid>() : nullptr;
    return g && g->Busy() ? g->Busy()->tag() : "";
}

// A field ball of `colour` that a straight shot reaches first, with the most neighbours of its
// colour; else the best placed reachable ball. Returns the aim's worth (100 and more: it joins a
// group of its colour), -1 for no reachable ball.
int ChooseAim(pf::Vector2 from, const std::string& colour, pf::Vector2* aim) {
    pf::SceneObject* field = pf::Find("-Ball");
    if (!field) return -1;
    int best = -1000;
    pf::SceneObject* centre = pf::FindWithTag("centerball");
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
        // Higher first among equals; on a turning field, nearer the centre piece.
        if (centre)
            score -=
                static_cast<int>(3 * (p - pf::Vector2(centre->transform().position())).magnitude());
        else
            score += static_cast<int>(p.y);
        if (score > best) {
            best = score;
            *aim = p;
        }
    }
    return best > -1000 ? best : -1;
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
        bool swapped = false;
        for (int guard = 0; guard < 20000; ++guard) {
            GameState s = GamePlay::Instance->GameStatus();
            if (s == GameState::Win || s == GameState::GameOver) break;
            if (!hooks.canLaunch || !hooks.canLaunch() || s == GameState::WaitForTarget2) {
                Frames(1);
                continue;
            }
            pf::Vector2 from = mainscript::Instance->boxCatapult->transform().position();
            pf::Vector2 aim{0, 3};
            mainscript* m = mainscript::Instance.get();
            // Like a player, swap when only the waiting ball has a group to join.
            const std::string waiting = BoxColour(m->boxSecond);
            if (ChooseAim(from, BoxColour(m->boxCatapult), &aim) < 100 && !waiting.empty() &&
                ChooseAim(from, waiting, &aim) >= 100 && !swapped) {
                m->ChangeBoost();
                swapped = true;
                Frames(30);
                continue;
            }
            swapped = false;
            if (ChooseAim(from, BoxColour(m->boxCatapult), &aim) < 0) aim = {0, 3};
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
