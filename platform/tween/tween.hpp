#pragma once
// Moves a scene object, or a value, to a target over a time with an ease. Tweens advance in
// the engine's tween phase with game time and die with the object they belong to (no
// completion call then).
#include <cstdint>
#include <functional>

#include "platform/core/math.hpp"

namespace pf {

class SceneObject;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    OutBounce,
    OutElastic,
};

class Tween {
  public:
    using Id = uint64_t;  // 0 is none

    // Moves to `to` (world position, or local with MoveLocal) in `seconds`.
    static Id Move(SceneObject* obj, Vector3 to, float seconds, Ease ease = Ease::Linear,
                   std::function<void()> onComplete = {});
    static Id MoveLocal(SceneObject* obj, Vector3 to, float seconds, Ease ease = Ease::Linear,
                        std::function<void()> onComplete = {});
    static Id ScaleTo(SceneObject* obj, Vector3 to, float seconds, Ease ease = Ease::Linear,
                      std::function<void()> onComplete = {});
    // Runs onUpdate(value) each frame from `from` to `to`; with an owner it dies with it.
    static Id Value(float from, float to, float seconds, Ease ease,
                    std::function<void(float)> onUpdate, std::function<void()> onComplete = {},
                    SceneObject* owner = nullptr);

    static void Cancel(Id id);
    static void CancelAll(SceneObject* obj);
    static bool IsTweening(const SceneObject* obj);
    static size_t activeCount();

    // Eased progress for t in [0, 1].
    static float Evaluate(Ease ease, float t);

    // Hooks the tween phase (done by the first tween; explicit for start-up code).
    static void Install();
};

}  // namespace pf
