#pragma once
// A picture the renderer can draw. The pixels stay on the CPU side (sampling, the software
// renderer); each backend uploads its own copy the first time it draws the texture. A backend
// that keeps the only copy it needs may take the pixels (TakePixels) to save the memory.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/image.hpp"

namespace pf {

class Texture {
  public:
    static std::shared_ptr<Texture> Create(Image image, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Never reused, so a backend's cache can key on it.
    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // Empty pixels once taken (pixelsTaken); the size and pivot stay.
    const Image& image() const { return image_; }
    // Bumped by SetImage; backends upload again when it changed.
    uint32_t version() const { return version_; }
    void SetImage(Image image);
    // Hands the pixels to the caller and keeps none; sampling then reads clear. For a backend
    // whose uploaded copy is the only one left that anything draws from.
    std::vector<uint8_t> TakePixels() const;
    bool pixelsTaken() const { return taken_; }

    // Every texel the same colour to the eye (a dim, a plain bar, dithered or not): drawn as a
    // fill of that colour, which costs no scaled copy.
    bool flat() const { return flat_; }
    Color flatColor() const { return flatColor_; }

    // Texel colour; (0, 0) is the bottom-left texel, as in texture coordinates.
    Color GetPixel(int x, int y) const;
    // Bilinear between texel centres, clamped at the edges; u, v in 0..1 from the bottom left.
    Color GetPixelBilinear(float u, float v) const;

  private:
    Texture(Image image, std::string name);
    void NoteFlat();
    // Mutable for TakePixels only: what the pixels look like does not change, only where they live.
    mutable Image image_;
    mutable bool taken_ = false;
    bool flat_ = false;
    Color flatColor_;
    std::string name_;
    uint64_t id_;
    uint32_t version_ = 1;
};

// Backends keep per-texture data; they hear here when a texture goes away.
class TextureObserver {
  public:
    virtual ~TextureObserver() = default;
    virtual void OnTextureDestroyed(uint64_t textureId) = 0;
};
void AddTextureObserver(TextureObserver* o);
void RemoveTextureObserver(TextureObserver* o);

// Colour <-> 8-bit channels.
inline uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Mathf::Clamp01(v) * 255.0f + 0.5f);
}
inline float FromByte(uint8_t v) {
    return static_cast<float>(v) * (1.0f / 255.0f);
}

}  // namespace pf
