#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit), and
// the library of named sprites that content fills once with the generated art.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/image.hpp"
#include "platform/render/rect.hpp"
#include "platform/render/texture.hpp"

namespace pf {

// Border of a nine-slice sprite in pixels: the corners keep their size when stretched.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite {
  public:
    // The whole image, with its pixelsPerUnit and pivot.
    static std::shared_ptr<Sprite> Create(const Image& image, std::string name);
    // Part of a texture. `rect` is in texture pixels with the origin at the top left (rows as in
    // Image); `pivot` in 0..1 of the rect from the bottom left.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot, float pixelsPerUnit, std::string name,
                                          SpriteBorder border = {});

    const std::string& name() const { return name_; }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder border() const { return border_; }
    void SetBorder(SpriteBorder b) { border_ = b; }
    // Size in world units when drawn at scale 1.
    Vector2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }

    // Colour at (u, v) in 0..1 of the sprite's rect, (0, 0) at the bottom left, bilinear
    // between texel centres.
    Color Sample(float u, float v) const;

  private:
    Sprite() = default;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100;
    SpriteBorder border_;
    std::string name_;
};

// Named sprites, kept across scene loads and engine resets.
class SpriteLibrary {
  public:
    static std::shared_ptr<Sprite> Register(const std::string& name, const Image& image,
                                            SpriteBorder border = {});
    static void Register(const std::string& name, std::shared_ptr<Sprite> sprite);
    // None (with one log line per name) when nothing was registered under the name.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
    // Lets go of every sprite nothing else holds whose name `remakeable` accepts; how many.
    static size_t DropUnused(const std::function<bool(const std::string&)>& remakeable);
};

}  // namespace pf
