#pragma once
// `AudioSettingsUI`: on the settings toggles "SoundOff" and "MusicOff", shows the toggle's
// "off" marker (its first child) while the stored value is 0, each time the toggle is shown.
#include "platform/core/component.hpp"

class AudioSettingsUI : public pf::Component {
  public:
    void OnEnable() override;
};
