#pragma once
// A text label in the UI, laid out in its rectangle (wrapped at spaces when wider), rendered at
// the pixel size it has on screen so it stays sharp at any window size. An outline or a
// shadow keeps it readable over pictures.
#include <string>

#include "platform/render/font.hpp"
#include "platform/ui/ui_graphic.hpp"

namespace pf {

class UIText : public UIGraphic {
  public:
    std::string text;
    int fontSize = 32;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;
    float lineSpacing = 1.0f;
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.85f};
    float outlineWidth = 2.0f;  // canvas units
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowOffset{2, -3};  // canvas units

    // Size of the text unwrapped, in canvas units.
    Vector2 preferredSize() const;
    void DrawUI(const UIDrawContext& ctx) override;
};

}  // namespace pf
