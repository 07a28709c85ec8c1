#pragma once
// Draws a sprite at its object's place, turned and scaled with it.
#include <memory>

#include "platform/render/drawable.hpp"
#include "platform/render/sprite.hpp"

namespace pf {

class SpriteRenderer : public Drawable, public AnimatedGraphic {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();  // tint
    bool flipX = false, flipY = false;

    void Draw(const DrawContext& ctx) override;
    Color graphicColor() const override { return color; }
    void SetGraphicColor(Color c) override { color = c; }
    void SetGraphicSprite(std::shared_ptr<Sprite> s) override { sprite = std::move(s); }
};

// Turns a sprite placed in the world into a quad command (shared by the world renderers).
// False when nothing of it can be seen.
bool SpriteQuad(const DrawContext& ctx, const Sprite& sprite, const Placement2D& at, bool flipX,
                bool flipY, Color tint, QuadCmd& out);

}  // namespace pf
