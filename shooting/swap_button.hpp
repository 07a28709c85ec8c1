#pragma once
// `Button`: a press on its scene object's collider. On the swap control "Change" a press while
// playing swaps the two waiting balls; releases do nothing.
#include "platform/core/component.hpp"

class Button : public pf::Component {
  public:
    void Update() override;
    // What a press on this object does, chosen by the object's name.
    void OnPress();
};
