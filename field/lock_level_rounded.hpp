#pragma once
// `LockLevelRounded`: the field of a Rounded level turns like a wheel when a shot settles on it,
// the more the further off the line from the launcher through the centre. Added to "-Meshes" by
// the field builder.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

class LockLevelRounded : public pf::Component {
  public:
    static pf::Ref<LockLevelRounded> Instance;
    pf::Vector3 staticPos;
    float angle = 0;  // the last turn, degrees, clockwise on screen when positive
    pf::Quaternion newRot = pf::Quaternion::identity();
    bool addForce = false;

    void Awake() override;
    // A ball just settled at `_ballPos`; `_dir` is not used.
    void Rotate(pf::Vector3 _dir, pf::Vector3 _ballPos);
    // Settles toward newRot.
    void Update() override;
};
