#pragma once
// `PreTutorial`: the mode introduction popup shown before play; dismissing it starts play.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/ui_image.hpp"

class PreTutorial : public pf::Component {
  public:
    std::vector<std::shared_ptr<pf::Sprite>> pictures;  // by mode: Vertical, Rounded, Animals
    pf::Ref<pf::UIImage> image;                         // the image of the popup's first child

    void OnEnable() override;
    void Stop();
};
