/*
 * Turns sensor or pointer readings into ViewPosition, centred on zero. The gyroscope measures the
 * attitude against a stored rest rotation, the accelerometer adds up smoothed changes of its
 * reading, and the mouse is computed afresh from the pointer on each update. The two sensor
 * controllers share StillnessTest to decide when to drift back to the centre. Their Start must run
 * before Update, because it turns the sensor on and records the rest state.
 */
#include "parallax/view_dir_controllers.hpp"

#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sensors.hpp"
#include "platform/render/screen.hpp"

namespace Parallax {

using pf::Mathf::Clamp;

namespace {
float Now() {
    return static_cast<float>(pf::Time::time());
}
Vector2 ClampView(Vector2 v) {
    return {Clamp(v.x, -1, 1), Clamp(v.y, -1, 1)};
}
// The zero vector is not divided, since its length does not exceed a max of zero or more.
Vector2 ClampMagnitude(Vector2 v, float max) {
    const float m = v.magnitude();
    return m > max ? v * (max / m) : v;
}
}  // namespace

// Call once a frame. The count moves between 0 and 4, so one moving frame after a long rest drops
// it to 3 and fails that check but keeps the old time; the next still frame can pass again. Only a
// count back at 0 restarts the delay.
bool StillnessTest::Check(bool still, float delay) {
    mNumFramesWithNoMovement += still ? 1 : -1;
    if (mNumFramesWithNoMovement >= 4) {
        mNumFramesWithNoMovement = 4;
        return Now() - mLastMovementTime > delay;
    }
    if (mNumFramesWithNoMovement <= 0) {
        mNumFramesWithNoMovement = 0;
        mLastMovementTime = Now();
    }
    return false;
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0) return Quaternion::identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Looking straight along up leaves no sideways axis, so one is derived from the world's right
    // instead.
    if (r.sqrMagnitude() == 0) r = Vector3::Cross(Vector3::right(), f).normalized();
    if (r.sqrMagnitude() == 0) r = Vector3::right();
    const Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f -> quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z,
                m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch divides by the component that is safely large, as a small one would magnify
    // rounding. For a half turn about y the diagonal is -1, 1, -1 and the trace -1, so the third
    // branch runs with s = 4 and y = 0.25 * 4 = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

// ---- gyroscope ----

void Parallax_ViewDirController_Gyroscope::Start() {
    pf::Sensors::EnableGyroscope(true);
    Reset();
    Reset();
}

// Makes the present attitude the rest one, so however the device is held now counts as looking
// straight ahead.
void Parallax_ViewDirController_Gyroscope::Reset() {
    ViewPosition = {};
    mInitialRotation = ConvertRotation(pf::Sensors::attitude());
    lastViewPosition = {};
    // Stillness is measured from the new rest position.
    mStill.mNumFramesWithNoMovement = 0;
    mStill.mLastMovementTime = Now();
}

void Parallax_ViewDirController_Gyroscope::Update() {
    const Quaternion current = ConvertRotation(pf::Sensors::attitude());
    const Quaternion q = Quaternion::Inverse(mInitialRotation) * current;
    const Vector3 e = q.eulerAngles();
    // Roll is dropped, so turning the device about the view axis does not move the view. The x and
    // y of the turned unit vector are the offset: a 30 degree turn sideways gives 0.5 in size.
    const Vector3 dir = Quaternion::Euler(e.x, e.y, 0) * Vector3::forward();
    ViewPosition = ClampView({dir.x, dir.y});
    if (_AutoCenter) {
        const float d = Vector2::Distance(lastViewPosition, ViewPosition);
        lastViewPosition = ViewPosition;
        // While still, the rest rotation creeps towards the current one by the damping share each
        // frame, which eases the view to the centre. A damping of 1 would jump there at once and 0
        // would never move.
        if (mStill.Check(d < _AutoRecenter_MinMovement, _AutoRecenter_Delay))
            mInitialRotation = Quaternion::Slerp(mInitialRotation, current, _AutoRecenter_Damping);
    }
}

// ---- accelerometer ----

void Parallax_ViewDirController_Accelerometer::Start() {
    pf::Sensors::EnableGyroscope(true, 0.01f);
    Reset();
    Reset();
}

void Parallax_ViewDirController_Accelerometer::Reset() {
    ViewPosition = {};
    // Measured from the current reading, so that a recentre does not kick the view.
    mLastAcceleration = pf::Sensors::acceleration();
    // Clearing the smoothed rate keeps motion from before the reset from carrying on into the
    // centred view.
    mLastRotationRate = {};
    mStill.mNumFramesWithNoMovement = 0;
    mStill.mLastMovementTime = Now();
}

void Parallax_ViewDirController_Accelerometer::Update() {
    const Vector3 acc = pf::Sensors::acceleration();
    const Vector2 delta{acc.x - mLastAcceleration.x, acc.y - mLastAcceleration.y};
    // Only a tenth of each change enters at once. From rest, a change of 0.5 gives a rate of 0.05
    // and, at sensitivity 0.1, a move of 0.005; later frames without change let the rate fade by a
    // tenth each.
    const Vector2 rate = ClampMagnitude(Vector2::Lerp(mLastRotationRate, delta, 0.1f), 1);
    mLastRotationRate = rate;
    mLastAcceleration = acc;
    const Vector2 move = rate * _Sensitivity;
    ViewPosition = ClampView(ViewPosition - move);
    // With _AutoCenter off the stillness count does not advance. When it passes, a damping of
    // 0.005 takes a view of 0.8 to 0.796 in one frame.
    if (_AutoCenter &&
        mStill.Check(move.sqrMagnitude() < _AutoRecenter_MinMovement, _AutoRecenter_Delay))
        ViewPosition = Vector2::Lerp(ViewPosition, {}, _AutoRecenter_Damping);
}

// ---- mouse ----

void Parallax_ViewDirController_Mouse::Update() {
    const Vector2 m = pf::Input::mousePosition();
    // At least 1, so a window without size does not cause a division by zero.
    const float w = static_cast<float>(std::max(1, pf::Screen::width()));
    const float h = static_cast<float>(std::max(1, pf::Screen::height()));
    const float cx = pf::Mathf::Clamp01(m.x / w), cy = pf::Mathf::Clamp01(m.y / h);
    // Maps the window to -1..1 before sensitivity: x 600 of 800 gives 0.75, then 0.5. A negative
    // sensitivity flips the axis, and one above 1 may take the result past 1.
    ViewPosition = {_Sensitivity.x * (2 * cx - 1), _Sensitivity.y * (2 * cy - 1)};
}

}  // namespace Parallax
