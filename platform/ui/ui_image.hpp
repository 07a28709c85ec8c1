#pragma once
// A picture in the UI: a sprite stretched over the element's rectangle, nine-sliced (corners
// kept, for panels and buttons), or filled in part (bars). Without a sprite: a solid rectangle.
#include <memory>

#include "platform/render/sprite.hpp"
#include "platform/ui/ui_graphic.hpp"

namespace pf {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical };

class UIImage : public UIGraphic {
  public:
    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // 0 fills from the left / bottom, 1 from the right / top
    float fillAmount = 1;
    // Simple images keep the sprite's shape, centred in the rectangle.
    bool preserveAspect = false;

    // Sizes the rectangle to the sprite's pixels (one canvas unit per pixel at 100 pixels per
    // unit).
    void SetNativeSize();
    void DrawUI(const UIDrawContext& ctx) override;
    void SetGraphicSprite(std::shared_ptr<Sprite> s) override { sprite = std::move(s); }
};

}  // namespace pf
