#pragma once
// `AutoDestroy`: hides its object 3 s after each time it is shown (it is not destroyed, so it
// can be shown again).
#include "platform/core/component.hpp"

class AutoDestroy : public pf::Component {
  public:
    static constexpr double kDelay = 3.0;
    void OnEnable() override;
    void Hide();
};
