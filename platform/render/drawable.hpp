#pragma once
// Base of everything drawn in the world (sprites, lines, world text, particles): the sorting
// layer and order, and the frame's drawing context. Order of drawing: sorting layer, then order
// in layer, then z (a larger z is farther away and drawn first).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/backend.hpp"

namespace pf {

class Sprite;

// World -> output pixels for one frame.
struct DrawContext {
    RenderBackend* out = nullptr;
    int width = 0, height = 0;
    float ppu = 1;  // output pixels per world unit
    float camX = 0, camY = 0;
    float viewMinX = 0, viewMinY = 0, viewMaxX = 0, viewMaxY = 0;  // world

    Vector2 ToPixel(float wx, float wy) const {
        return {(wx - camX) * ppu + width * 0.5f, height * 0.5f - (wy - camY) * ppu};
    }
    // Whether a circle of `radius` world units around (x, y) can touch the output.
    bool Visible(float x, float y, float radius) const {
        return x + radius >= viewMinX && x - radius <= viewMaxX && y + radius >= viewMinY &&
               y - radius <= viewMaxY;
    }
};

// What the colour and sprite keys of an animation clip drive.
class AnimatedGraphic {
  public:
    virtual ~AnimatedGraphic() = default;
    virtual Color graphicColor() const = 0;
    virtual void SetGraphicColor(Color c) = 0;
    virtual void SetGraphicSprite(std::shared_ptr<Sprite>) {}
};

class Drawable : public Component {
  public:
    int sortingOrder = 0;
    int sortingLayerID() const { return layerId_; }
    void SetSortingLayerID(int id);
    std::string sortingLayerName() const;
    // Unknown names are refused with a log line (the layer stays).
    void SetSortingLayerName(const std::string& name);

    virtual void Draw(const DrawContext& ctx) = 0;
    // Creation order; breaks ties in the drawing order.
    uint64_t drawSequence() const { return sequence_; }
    Drawable();

    void OnEnable() final { Register(); }
    void OnDisable() final { Unregister(); }
    ~Drawable() override { Unregister(); }

    // Every enabled drawable of active objects, in no particular order.
    static const std::vector<Drawable*>& All();

  private:
    void Register();
    void Unregister();
    int layerId_ = 0;
    int slot_ = -1;
    uint64_t sequence_;
};

// The world placement of a drawable's object: position, turn (degrees, counter-clockwise) and
// scale, as the renderers use it.
struct Placement2D {
    Vector3 position;
    float angle = 0;
    Vector2 scale{1, 1};
};
Placement2D PlacementOf(const Transform& t);

}  // namespace pf
