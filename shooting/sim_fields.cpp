#include "shooting/sim_fields.hpp"
#include "levels/names.hpp"

#include <string>

#include "field/ball.hpp"
#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

namespace {
using pf::sim::Json;

// A missing box, a box without a Grid and an empty box all give null, so callers need a single
// check.
pf::SceneObject* HeldBy(const char* box) {
    pf::SceneObject* o = pf::Find(box);
    Grid* g = o ? o->GetComponent<Grid>() : nullptr;
    return g ? g->Busy() : nullptr;
}

Json ColourOf(pf::SceneObject* b) {
    if (!b) return "none";
    if (auto* cbs = b->GetComponent<ColorBallScript>())
        return std::string(BallColorName(cbs->mainColor));
    return b->tag();
}
}  // namespace

void RegisterShootingSimFields() {
    auto& h = pf::sim::GetHooks();
    h.canLaunch = [] {
        const LevelState* m = LevelOrNull();
        // No level in play reads as BlockedGame: no launch then.
        if (!m || m->newBall2 || m->gameOver || Grid::waitForAnim) return false;
        const GameState s = CurrentGameState();
        if (s != GameState::Playing && s != GameState::WaitForTarget2) return false;
        pf::SceneObject* c = HeldBy("boxCatapult");
        ball* b = c ? c->GetComponent<ball>() : nullptr;
        return b && b->newBall && !b->launched && !b->setTarget;
    };
    h.settled = [] {
        const LevelState* m = LevelOrNull();
        if (m && m->ShotInProgress()) return false;
        // A falling ball or a boost ball in flight; a boost ball still waiting is no shot.
        for (pf::SceneObject* o : pf::FindObjectsWithTag(tag::FreeBall)) {
            ball* b = o->GetComponent<ball>();
            if (!b || o->layer() != layer::Launcher || b->launched || b->setTarget) return false;
        }
        for (ball* b : pf::FindObjectsOfType<ball>())
            if (b->setTarget || b->findMesh) return false;
        return true;
    };
    h.cellPosition = [](int row, int col) -> std::optional<pf::Vector3> {
        creatorBall* builder = creatorBall::Instance.get();
        pf::SceneObject* cell = builder ? builder->GetSquare(row, col) : nullptr;
        if (!cell) return std::nullopt;
        return cell->transform().position();
    };

    pf::sim::SetSnapshotField("catapult", [] { return ColourOf(HeldBy("boxCatapult")); });
    // The catapult ball's boost: "ColorBallBoost", "FireBallBoost" or "none".
    pf::sim::SetSnapshotField("boost", []() -> Json {
        pf::SceneObject* c = HeldBy("boxCatapult");
        ball* b = c ? c->GetComponent<ball>() : nullptr;
        if (!b) return "none";
        if (b->fireBall) return std::string(BoostTypeName(BoostType::FireBallBoost));
        auto* sr = c->GetComponent<pf::SpriteRenderer>();
        if (sr && sr->sprite && !b->boosts.empty() && sr->sprite == b->boosts[0])
            return std::string(BoostTypeName(BoostType::ColorBallBoost));
        return "none";
    });
    pf::sim::SetSnapshotField("second", [] { return ColourOf(HeldBy("boxSecond")); });
    // [row, column] of the cell the last shot ball took, or null.
    pf::sim::SetSnapshotField("landed", []() -> Json {
        creatorBall* builder = creatorBall::Instance.get();
        pf::SceneObject* cell = ball::lastShotCell.get();
        if (!builder || !cell) return Json(nullptr);
        for (size_t i = 0; i < builder->squares.size(); ++i)
            if (builder->squares[i].get() == cell)
                return Json::array({static_cast<int>(i) / creatorBall::columns,
                                    static_cast<int>(i) % creatorBall::columns});
        return Json(nullptr);
    });
    pf::sim::SetSnapshotField("launcher", []() -> Json {
        pf::SceneObject* o = pf::Find("boxCatapult");
        if (!o) return Json(nullptr);
        const pf::Vector3 p = o->transform().position();
        return Json::array({p.x, p.y});
    });
}
