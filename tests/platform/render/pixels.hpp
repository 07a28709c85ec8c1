#pragma once
// Pictures for tests: solid images to draw, and reading drawn pixels back.
#include <algorithm>
#include <cmath>

#include "platform/render/image.hpp"
#include "platform/render/rect.hpp"
#include "platform/render/texture.hpp"

namespace pf::test {

inline Image Solid(int w, int h, Color c, float ppu = 100) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
        }
    img.pixelsPerUnit = ppu;
    return img;
}

// Pixel of a picture read back, x from the left, y from the top.
inline Color At(const Image& img, int x, int y) {
    const uint8_t* p = img.at(x, y);
    return {FromByte(p[0]), FromByte(p[1]), FromByte(p[2]), FromByte(p[3])};
}

inline bool Near(Color a, Color b, float tol = 0.03f) {
    return std::fabs(a.r - b.r) <= tol && std::fabs(a.g - b.g) <= tol &&
           std::fabs(a.b - b.b) <= tol;
}

// Pixel bounds (top-left origin) of bright ink in a picture; empty when there is none.
inline Rect InkBounds(const Image& img) {
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (At(img, x, y).r > 0.5f)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    if (x1 < 0) return {};
    return Rect(static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0 + 1),
                static_cast<float>(y1 - y0 + 1));
}

}  // namespace pf::test
