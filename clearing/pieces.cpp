// The special pieces' effects: a popped light takes its whole row down; a cloud hides its colour
// until a ball lands or pops near it. (What a landing pops next to it is the popping's:
// clearing/popping.cpp.)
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
constexpr float kCloudReach = 1.0f;
constexpr float kLineHalf = 10.0f;  // wider than the field: the whole row
}  // namespace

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
