#pragma once
// The pure rules of a shot's flight, kept apart so they can be checked on their own.
#include "platform/core/math.hpp"

namespace shot {

// Releases at or below this world height never shoot (the launcher area).
inline constexpr float kLaunchLineY = -1.5f;
inline constexpr float kMinSpeed = 15.0f, kMaxSpeed = 20.0f;

inline constexpr float kFlatLimit = 1.5f, kLift = 1.7f;

// Keeps a flying ball between 15 and 20 units a second in its own direction, and never lets it
// creep upwards at a flat angle (0 < vy < 1.5 becomes 1.7). A ball that lost all its vertical
// speed (it met something flat from below) would glide from wall to wall for ever: it goes on
// up, or down once it has been turned back at the top (`down`). A ball at rest (just launched,
// its push still to come) is left alone.
inline pf::Vector2 SpeedRule(pf::Vector2 v, bool down = false) {
    const float m = v.magnitude();
    if (m > kMaxSpeed)
        v = v * (kMaxSpeed / m);
    else if (m < kMinSpeed && m != 0)
        v = v * (kMinSpeed / m);
    if (v.y > 0 && v.y < kFlatLimit)
        v.y = kLift;
    else if (v.y == 0 && v.x != 0)
        v.y = down ? -kLift : kLift;
    return v;
}

}  // namespace shot
