#include "field/lock_level_rounded.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "state/level_state.hpp"
#include "sound/sound_base.hpp"

namespace {
// Unsigned angle between two 2D vectors, degrees; 0 when either is zero.
float AngleBetween(pf::Vector2 a, pf::Vector2 b) {
    const float m = a.magnitude() * b.magnitude();
    if (m < 1e-12f) return 0;
    // Rounding can push the ratio just past 1, where acos gives NaN.
    return std::acos(std::clamp(pf::Vector2::Dot(a, b) / m, -1.0f, 1.0f)) * pf::Mathf::Rad2Deg;
}
}  // namespace

void LockLevelRounded::Awake() {
    Instance = this;
    staticPos = transform().position();
    newRot = pf::Quaternion::identity();
}

void LockLevelRounded::Rotate(pf::Vector3 /*_dir*/, pf::Vector3 _ballPos) {
    const pf::Vector3 holder = Level().boxCatapult->transform().position();
    const pf::Vector3 field = transform().position();
    const pf::Vector2 a{holder.x - _ballPos.x, holder.y - _ballPos.y};
    const pf::Vector2 b{_ballPos.x - field.x, _ballPos.y - field.y};
    angle = 0.25f * AngleBetween(a, b);
    if (field.x < _ballPos.x) angle = -angle;  // right of the centre turns the other way
    newRot = pf::Quaternion::AngleAxis(angle, {0, 0, -1}) * transform().rotation();
    addForce = true;
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->kreakWheel);
}

void LockLevelRounded::Update() {
    const pf::Quaternion r = transform().rotation();
    if (r != newRot)
        transform().SetRotation(pf::Quaternion::Lerp(r, newRot, pf::Time::deltaTime()));
}
