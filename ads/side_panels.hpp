#pragma once
// The side panels: a notice shown while the ad networks report no connection, and a wheel that
// turns slowly beside the buttons to two other games of ours.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"

// On an always-active object; shows `panel` exactly while the networks are offline.
class OfflineNotice : public pf::Component {
  public:
    pf::Ref<pf::SceneObject> panel;
    void Update() override;
    void Start() override { Update(); }
};

// Turns its object about z.
class TurningWheel : public pf::Component {
  public:
    float degreesPerSecond = 30;
    void Update() override;
};
