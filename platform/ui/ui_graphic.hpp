#pragma once
// What UI elements draw with: the canvas pass's context, the base of images and texts, and
// the helper that maps a rectangle of an element onto the screen.
#include <memory>

#include "platform/core/component.hpp"
#include "platform/render/backend.hpp"
#include "platform/render/drawable.hpp"

namespace pf {

class Camera;
class Canvas;
class UIRect;

struct UIDrawContext {
    RenderBackend* out = nullptr;
    int width = 0, height = 0;
    const Canvas* canvas = nullptr;
    const Camera* camera = nullptr;  // world canvases
    float rootPixelsPerUnit = 1;     // output pixels per canvas unit at the canvas root
    // A held button shrinks with everything on it: pixel = centre + (p - centre) * scale.
    float pressScale = 1;
    Vector2 pressCentre;

    // Canvas space -> output pixels (origin top left, y down).
    Vector2 ToPixel(Vector3 p) const;
};

class UIGraphic : public Component, public AnimatedGraphic {
  public:
    Color color = Color::white();
    // Counts for pointer-over-UI and takes presses.
    bool raycastTarget = true;
    // The pressed / disabled look of a button, multiplied in when drawn (the button sets it).
    Color stateTint = Color::white();

    UIRect* rectTransform() const;
    virtual void DrawUI(const UIDrawContext& ctx) = 0;

    Color graphicColor() const override { return color; }
    void SetGraphicColor(Color c) override { color = c; }

  protected:
    Color DrawColor() const {
        return {color.r * stateTint.r, color.g * stateTint.g, color.b * stateTint.b,
                color.a * stateTint.a};
    }
};

// Draws the local rectangle (x0, y0)-(x1, y1) of the element at `t` with a texture's `src`
// texels (or a solid colour without a texture). `snap` puts unturned quads on whole pixels.
void DrawUIQuad(const UIDrawContext& ctx, const Transform& t, float x0, float y0, float x1,
                float y1, const Texture* texture, Rect src, Color tint, bool snap = false);

}  // namespace pf
