// The special pieces: a light pops with a ball landed next to it and takes its whole row down;
// a cloud hides its colour until a ball lands or pops near it.
#include <string>

#include "clearing/falling.hpp"
#include "field/ball.hpp"
#include "field/color_ball_script.hpp"
#include "levels/names.hpp"
#include "levels/piece_kinds.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

namespace {
constexpr float kLightReach = 0.5f;
// Only this many of the pieces around a landing are looked at.
constexpr size_t kLightLooks = 10;
constexpr float kCloudReach = 1.0f;
constexpr float kLineHalf = 10.0f;  // wider than the field: the whole row
}  // namespace

void ball::FindLight(pf::SceneObject* activatedByBall) {
    if (!activatedByBall) return;
    const pf::Vector3 p = activatedByBall->transform().position();
    const std::vector<pf::Collider2D*> hits =
        pf::Physics2D::OverlapCircleAll({p.x, p.y}, kLightReach, layer::Mask(layer::Ball));
    // Keep them: popping one changes what the others are.
    std::vector<pf::Ref<pf::SceneObject>> near;
    for (size_t i = 0; i < hits.size() && i < kLightLooks; ++i)
        near.emplace_back(&hits[i]->sceneObject());
    for (auto& r : near) {
        pf::SceneObject* o = r.get();
        if (!o || CurrentGameState() != GameState::Playing) continue;
        const PieceRow& piece = PieceOfTag(o->tag());
        if (piece.landing == OnLanding::PopsWithShot) {
            if (ball* b = o->GetComponent<ball>(); b && b->Destroyed()) continue;
            DestroySingle(o, 0);
            // A landed ball that popped with its group already went; it pops once.
            ball* lb = activatedByBall->GetComponent<ball>();
            if (lb && !lb->Destroyed()) DestroySingle(activatedByBall, 0);
        } else if (piece.landing == OnLanding::ShowsColour) {
            if (auto* cbs = o->GetComponent<ColorBallScript>()) cbs->ChangeRandomColor();
        }
    }
}

void ball::DestroyLine() {
    LevelState* m = LevelOrNull();
    if (!m) return;
    const pf::Vector3 p = transform().position();
    List row;
    for (const pf::RaycastHit2D& h : pf::Physics2D::LinecastAll(
             {p.x - kLineHalf, p.y}, {p.x + kLineHalf, p.y}, layer::Mask(layer::Ball))) {
        pf::SceneObject* o = &h.collider->sceneObject();
        if (!findInArray(row, o)) row.emplace_back(o);
    }
    m->events.Publish(ComboRaised{});
    DropCluster(*m, row);
    m->events.Publish(RowStruck{});
}

void ball::CheckNearCloud() {
    const pf::Vector3 p = transform().position();
    for (pf::Collider2D* c :
         pf::Physics2D::OverlapCircleAll({p.x, p.y}, kCloudReach, layer::Mask(layer::Ball))) {
        pf::SceneObject& o = c->sceneObject();
        if (PieceOfTag(o.tag()).nearPop != OnNearPop::ShowsColour) continue;
        if (pf::Vector3::Distance(p, o.transform().position()) > kCloudReach) continue;
        if (auto* cbs = o.GetComponent<ColorBallScript>()) cbs->ChangeRandomColor();
    }
}
