#pragma once
// `Level`: a level button for a plain level-selection screen (no map package). It unlocks its
// look once the previous level has a best score, shows the level's stored stars, and opens the
// level as a tap on the map would.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_text.hpp"

class Level : public pf::Component {
  public:
    int number = 0;
    pf::Ref<pf::UIText> label;
    pf::Ref<pf::SceneObject> lockimage;

    // Bound to the button. The scene keeps a locked button from being pressed.
    void StartLevel();
    void Start() override;
};
