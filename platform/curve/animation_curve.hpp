#pragma once
// A smooth curve through (time, value) keys: cubic Hermite segments, interior keys take the
// slope between their neighbours, end keys are flat, so two keys ease in and out.
#include <cstddef>
#include <initializer_list>
#include <vector>

namespace pf {

struct Keyframe {
    float time;
    float value;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // Keeps keys sorted by time; a key at an existing time replaces it. A non-finite time
    // is refused with a log line.
    void AddKey(float time, float value);
    // Before the first key: its value; after the last: the last value. Empty: 0.
    float Evaluate(float t) const;
    size_t length() const { return keys_.size(); }

  private:
    float tangent(size_t i) const;
    std::vector<Keyframe> keys_;
};

}  // namespace pf
