#pragma once
// `Offlineleadboard`: the best score of the chosen level on the popup "MenuPlay", from the
// store ("Score" + the stored "OpenLevel"); cleared while the popup is hidden.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/ui_text.hpp"

class Offlineleadboard : public pf::Component {
  public:
    pf::Ref<pf::UIText> label;  // the text of "Slot/Score"

    void OnEnable() override;
    void OnDisable() override;
};
