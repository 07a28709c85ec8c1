#pragma once
// `CharAnim`: holds the animation of a character on its object; `Idle` is the target of the
// clip's idle event and has nothing to do.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/render/animation.hpp"

class CharAnim : public pf::Component {
  public:
    pf::Ref<pf::Animation> anim;
    void Awake() override;
    void Idle() {}
};
