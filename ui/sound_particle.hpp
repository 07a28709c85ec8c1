#pragma once
// `SoundParticle`: sounds for animation events of effects: `Stop` plays the popup opening
// swish, `Hit` the star hit.
#include "platform/core/component.hpp"

class SoundParticle : public pf::Component {
  public:
    void Awake() override;
    void Stop();
    void Hit();
};
