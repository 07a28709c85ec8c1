#pragma once
// A picture in memory: straight (not premultiplied) RGBA, 8 bits a channel, rows top to bottom.
// The art code makes these; the renderer turns them into textures and sprites.
#include <cstdint>
#include <string>
#include <vector>

namespace pf {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    // How many pixels make one world unit when the picture is drawn as a sprite at scale 1.
    float pixelsPerUnit = 100.0f;
    // Pivot in 0..1 of the picture, (0, 0) bottom left; the sprite's position sits there.
    float pivotX = 0.5f, pivotY = 0.5f;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}
    bool empty() const { return width <= 0 || height <= 0; }
    uint8_t* at(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

}  // namespace pf
