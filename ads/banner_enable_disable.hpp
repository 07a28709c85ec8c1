#pragma once
// `bannerEnableDisable`: the banner is shown while this component's scene object is active.
#include "platform/core/component.hpp"

class bannerEnableDisable : public pf::Component {
  public:
    void OnEnable() override;
    void OnDisable() override;
};
