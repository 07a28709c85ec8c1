#pragma once
// `asychroniousloadscene`: the loading screen. It cycles "Loading." "Loading.." "Loading..."
// and loads the map in the background, letting it replace the screen no earlier than 6 s
// after the screen started, however fast the map was ready.
#include <memory>
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/ui_text.hpp"

class asychroniousloadscene : public pf::Component {
  public:
    pf::Ref<pf::UIText> loadingtext;
    std::shared_ptr<pf::SceneLoadOperation> asy;

    std::string sceneToLoad = "map";
    double minimumShowTime = 6;  // seconds the screen shows at least
    double dotStep = 0.5;        // seconds between the dots

    void Start() override;

  private:
    pf::Routine Dots();
    pf::Routine Load();
};
