#include "clearing/goal_pieces.hpp"

#include "field/ball.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/curve/animation_curve.hpp"
#include "state/level_state.hpp"

namespace {
// The goal is met by the target that brings the count to it, once.
void Count(LevelState& level) {
    ++level.TargetCounter;
    const int goal = GoalCount(level);
    if (goal > 0 && level.TargetCounter == goal) level.events.Publish(GoalReached{});
}
}  // namespace

int GoalCount(const LevelState& level) {
    const int goal = LevelData::Rules().goalCount;
    return goal > 0 ? goal : level.TotalTargets;
}

void CountFreedTarget(LevelState& level) {
    if (level.TargetCounter < level.TotalTargets) Count(level);
}

void CountTopTarget(LevelState& level) {
    Count(level);
}

bool CentrePieceIsGoal() {
    return LevelData::Rules().goal == ModeGoal::FreeCentre;
}

bool CentrePieceAlone(const LevelState& level) {
    for (pf::Transform* t : level.Balls->transform().children()) {
        const pf::SceneObject& o = t->sceneObject();
        if (o.isDestroying() || o.CompareTag(tag::FreeBall) || o.CompareTag(tag::CenterBall))
            continue;
        // A popping ball (or one lost over the border) is on its way out already.
        if (const ball* b = o.GetComponent<ball>(); b && (b->destroyed || b->falling)) continue;
        return false;
    }
    return true;
}

pf::Routine FlyToGoal(pf::Ref<pf::SceneObject> piece) {
    if (!piece) co_return;
    const pf::Vector3 from = piece->transform().position();
    const pf::AnimationCurve x{{0, from.x}, {0.5f, 2.3f}};
    const pf::AnimationCurve y{{0, from.y}, {0.2f, from.y - 1}, {0.5f, 6.0f}};
    const double start = pf::Time::time();
    for (;;) {
        if (!piece) co_return;
        const float t = static_cast<float>(pf::Time::time() - start);
        if (t >= 0.6f) {
            pf::Destroy(piece.get());
            co_return;
        }
        pf::Transform& tr = piece->transform();
        tr.SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
        // In the world's frame: the centre piece sits in a field that turns.
        tr.SetRotation(pf::Quaternion::AngleAxis(10, {0, 0, -1}) * tr.rotation());
        co_await pf::EndOfFrame();
    }
}
