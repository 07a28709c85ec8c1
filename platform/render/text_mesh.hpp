#pragma once
// Text placed in the world (level numbers on the map, labels on objects). A line is
// fontSize x characterSize / 10 world units tall (fontSize 0 means 13), rendered at the
// pixel size it covers on screen so it stays sharp.
#include <string>

#include "platform/render/drawable.hpp"
#include "platform/render/font.hpp"

namespace pf {

enum class TextAlignment { Left, Center, Right };

class TextMesh : public Drawable, public AnimatedGraphic {
  public:
    std::string text;
    float characterSize = 1.0f;
    int fontSize = 0;
    Color color = Color::white();
    TextAnchor anchor =
        TextAnchor::MiddleCenter;  // which point of the text block sits on the object
    TextAlignment alignment = TextAlignment::Center;  // of the lines within the block
    float lineSpacing = 1.0f;
    // Optional dark rim for reading over busy backgrounds (in world units; 0 = none).
    float outlineWidth = 0;
    Color outlineColor = Color::black();

    // Em size of the text in world units, before the object's scale.
    float emSize() const { return (fontSize > 0 ? fontSize : 13) * characterSize * 0.1f; }

    void Draw(const DrawContext& ctx) override;
    Color graphicColor() const override { return color; }
    void SetGraphicColor(Color c) override { color = c; }
};

}  // namespace pf
