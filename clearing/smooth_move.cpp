#include "clearing/smooth_move.hpp"

#include "clearing/goal_pieces.hpp"

#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/curve/animation_curve.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

void SmoothMove::Awake() {
    // The star's root moves with the field (and is what goes when the flight ends).
    pf::Transform* root = transform().root();
    starRoot_ = &root->sceneObject();
    pf::SceneObject* field = pf::Find("-Meshes");
    PF_CHECK(field, "the scene lost \"-Meshes\"");
    root->SetParent(&field->transform(), true);
    if (CurrentGameState() == GameState::Playing) {
        StartRoutine(Fly());
    } else {
        CountTopTarget(Level());
    }
}

pf::Routine SmoothMove::Fly() {
    CountTopTarget(Level());
    const pf::Vector3 from = transform().position();
    const pf::AnimationCurve x{{0, from.x}, {0.5f, targetPos.x}};
    const pf::AnimationCurve y{{0, from.y}, {0.2f, from.y - 4}, {0.5f, targetPos.y}};
    const float s = pf::Random::Range(0.4f, 0.6f);
    const double start = pf::Time::time();
    for (;;) {
        const float t = static_cast<float>(pf::Time::time() - start) * s;
        if (t >= 1.0f) {
            // The star's own root: the field is its parent now, and must stay.
            pf::Destroy(starRoot_ ? starRoot_.get() : &sceneObject());
            co_return;
        }
        transform().SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
        co_await pf::EndOfFrame();
    }
}
