#pragma once
// `LockLevelRounded`: makes the field of a Rounded level turn when a shot lands on it. Added to
// "-Meshes" by the field builder; its turning arrives with the turning-field subsystem.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

class LockLevelRounded : public pf::Component {
  public:
    static pf::Ref<LockLevelRounded> Instance;
    void Awake() override { Instance = this; }
};
