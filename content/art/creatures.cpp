// The spider's three colour levels and the creature of Animals levels. Each spider level also
// wears its own mark (none, a band of three dots, a crown) so the levels read without colour.
#include <cmath>

#include "content/art/pictures.hpp"
#include "content/art/raster.hpp"

namespace popfield::art {

namespace {
// Writes colour `c` over pixel (x, y) with coverage `a`.
void Blend(pf::Image& img, int x, int y, Rgba c, float a) {
    if (x < 0 || y < 0 || x >= img.width || y >= img.height || a <= 0) return;
    uint8_t* p = img.at(x, y);
    const float k = Clamp01(a * c.a);
    const float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i)
        p[i] = static_cast<uint8_t>(std::lround(Lerp(p[i] / 255.0f, src[i], k) * 255.0f));
    p[3] = static_cast<uint8_t>(std::lround(std::max(p[3] / 255.0f, k) * 255.0f));
}

// Keeps each pixel's brightness and gives it the hue of `tint`.
void Retint(pf::Image& img, Rgba tint) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            uint8_t* p = img.at(x, y);
            const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
            const float lum = 0.3f * r + 0.59f * g + 0.11f * b;
            const float sat = std::max({r, g, b}) - std::min({r, g, b});
            if (sat < 0.12f) continue;  // eyes and highlights stay white or dark
            const float k = Clamp01(lum * 1.9f);
            const Rgba out = k < 0.5f ? Mix(Hex(0x000000), tint, k * 2)
                                      : Mix(tint, Hex(0xFFFFFF), (k - 0.5f) * 1.2f);
            p[0] = static_cast<uint8_t>(std::lround(Clamp01(out.r) * 255));
            p[1] = static_cast<uint8_t>(std::lround(Clamp01(out.g) * 255));
            p[2] = static_cast<uint8_t>(std::lround(Clamp01(out.b) * 255));
        }
}

template <class Sdf>
void Shape(pf::Image& img, Sdf sdf, Rgba fill, Rgba edge) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const V2 p{x + 0.5f, y + 0.5f};
            const float d = sdf(p);
            Blend(img, x, y, edge, Cover(d - 1.5f));
            Blend(img, x, y, fill, Cover(d));
        }
}
}  // namespace

pf::Image MakeSpiderLevel(int level) {
    pf::Image img = MakeSpider();
    if (level == 1) {
        Retint(img, Hex(0xE0402A));
        // A band of three white dots across the forehead.
        Shape(
            img,
            [](V2 p) {
                float d = 1e9f;
                for (float dx : {-9.0f, 0.0f, 9.0f})
                    d = std::min(d, SdCircle(p - V2{54 + dx, 38}, 3.2f));
                return d;
            },
            Hex(0xFFFFFF), Hex(0x3A0A08));
    } else if (level == 2) {
        Retint(img, Hex(0xF2B418));
        // A three-pointed crown on top of the head.
        Shape(
            img,
            [](V2 p) {
                const V2 v[] = {{40, 34}, {40, 22}, {47, 28}, {54, 16},
                                {61, 28}, {68, 22}, {68, 34}};
                return SdPolygon(v, 7, p);
            },
            Hex(0xFFE680), Hex(0x6A4200));
    }
    return img;
}

// A round, green, smiling creature in a clear bubble, with leafy ears: not a ball colour.
pf::Image MakeCreature() {
    const int s = kBallPx;
    pf::Image img(s, s);
    img.pixelsPerUnit = kBallPpu;
    const V2 o{64, 68};
    // The bubble.
    Shape(
        img,
        [&](V2 p) {
            return SdCircle(p - V2{64, 64}, 60);
        },
        Hex(0xBFE9FF, 0.55f), Hex(0x4A90C0, 0.9f));
    // Ears.
    Shape(
        img,
        [&](V2 p) {
            return std::min(SdEllipse(Rotate(p - V2{38, 36}, 0.6f), {10, 18}),
                            SdEllipse(Rotate(p - V2{90, 36}, -0.6f), {10, 18}));
        },
        Hex(0x5CC04A), Hex(0x1E5A1A));
    // Body.
    Shape(
        img, [&](V2 p) { return SdCircle(p - o, 36); }, Hex(0x7ED85E), Hex(0x1E5A1A));
    // Eyes, pupils, smile.
    for (float side : {-1.0f, 1.0f}) {
        Shape(
            img,
            [&](V2 p) {
                return SdCircle(p - (o + V2{side * 13, -8}), 9);
            },
            Hex(0xFFFFFF), Hex(0x1E5A1A));
        Shape(
            img,
            [&](V2 p) {
                return SdCircle(p - (o + V2{side * 13 + 2, -6}), 4.5f);
            },
            Hex(0x102010), Hex(0x102010));
    }
    Shape(
        img,
        [&](V2 p) {
            const V2 m = p - (o + V2{0, 6});
            return std::max(std::fabs(Length(m) - 13.0f) - 1.8f, -m.y);
        },
        Hex(0x102010), Hex(0x102010));
    return img;
}

}  // namespace popfield::art
