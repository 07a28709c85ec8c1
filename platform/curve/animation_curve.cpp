#include "platform/curve/animation_curve.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/log.hpp"

namespace pf {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    keys_.reserve(keys.size());
    for (const Keyframe& k : keys) AddKey(k.time, k.value);
}

void AnimationCurve::AddKey(float time, float value) {
    if (!std::isfinite(time)) {
        Log("curve", "ignored a key with time " + std::to_string(time));
        return;
    }
    auto it = std::lower_bound(keys_.begin(), keys_.end(), time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == time)
        it->value = value;
    else
        keys_.insert(it, Keyframe{time, value});
}

// Slope at key i: flat at the ends, else the chord between its neighbours.
float AnimationCurve::tangent(size_t i) const {
    if (i == 0 || i + 1 >= keys_.size()) return 0.0f;
    const Keyframe& a = keys_[i - 1];
    const Keyframe& b = keys_[i + 1];
    return (b.value - a.value) / (b.time - a.time);
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.0f;
    // NaN fails every comparison below; treat it as before the start.
    if (!(t > keys_.front().time)) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;

    auto hi = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float x, const Keyframe& k) { return x < k.time; });
    size_t i = static_cast<size_t>(hi - keys_.begin()) - 1;
    const Keyframe& k0 = keys_[i];
    const Keyframe& k1 = keys_[i + 1];
    float dt = k1.time - k0.time;
    float s = (t - k0.time) / dt;
    if (s <= 0.0f) return k0.value;  // exactly on a key
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are per unit time; scale them to the segment's length.
    return h00 * k0.value + h10 * dt * tangent(i) + h01 * k1.value + h11 * dt * tangent(i + 1);
}

}  // namespace pf
