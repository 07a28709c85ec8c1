#include "field/bouncer.hpp"
#include "levels/names.hpp"

#include "field/ball.hpp"
#include "field/grid.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/tween/tween.hpp"
#include "state/game_status.hpp"

namespace {
constexpr float kMoveSeconds = 0.3f;
}  // namespace

void bouncer::Record(pf::Vector3 d) {
    tempPosition = transform().position();
    targetPrepare = d;
    startBounce = true;
    startTime = static_cast<float>(pf::Time::timeSinceLevelLoad());
}

void bouncer::bounceToCatapult(pf::Vector3 target) {
    const pf::Vector3 d{target.x, target.y, transform().position().z};
    Record(d);
    pf::Ref<bouncer> self(this);
    pf::Tween::Move(&sceneObject(), d, kMoveSeconds, pf::Ease::Linear, [self] {
        if (self) self->newBall();
    });
    Grid::waitForAnim = false;
}

void bouncer::newBall() {
    if (ball* b = sceneObject().GetComponent<ball>()) b->newBall = true;
    Grid::waitForAnim = false;
}

void bouncer::bounceTo(pf::Vector3 target) {
    const pf::Vector3 d{target.x, target.y, transform().position().z};
    Record(d);
    const GameState s = CurrentGameState();
    if (s == GameState::Playing)
        pf::Tween::Move(&sceneObject(), d, kMoveSeconds, pf::Ease::Linear);
    else if (s == GameState::Win)
        pf::Tween::Move(&sceneObject(), d, 0.00001f, pf::Ease::Linear);
}

void bouncer::dropDown() {
    const pf::Vector3 p = transform().position();
    const pf::Vector3 probe{p.x - offset, p.y, p.z};
    for (pf::Collider2D* c :
         pf::Physics2D::OverlapCircleAll({p.x, p.y}, 0.5f, layer::Mask(layer::Mesh))) {
        pf::SceneObject& cell = c->sceneObject();
        const pf::Vector3 cp = cell.transform().position();
        if (pf::Vector3::Distance(cp, probe) >= 0.9f || !(cp.y + 0.1f < p.y)) continue;
        const Grid* g = cell.GetComponent<Grid>();
        const float shift = g ? g->offset : 0.0f;
        if (shift > 0)
            bounceTo({p.x + shift, cp.y, 0});
        else
            bounceTo({cp.x, cp.y, 0});
        return;
    }
}
