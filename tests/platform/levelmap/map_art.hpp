#pragma once
// Small painted pictures for the map tests: a round button, a star, a pin, a padlock and a
// background with a few hills, so a rendered map can be looked at and read back.
#include <algorithm>
#include <cmath>

#include "platform/render/image.hpp"
#include "platform/render/texture.hpp"

namespace pf::test {

inline void Put(Image& img, int x, int y, Color c) {
    uint8_t* p = img.at(x, y);
    p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = ToByte(c.a);
}

// A disc with a darker rim, soft edge.
inline Image Disc(int size, Color fill, Color rim) {
    Image img(size, size);
    const float r = size * 0.5f, rimW = size * 0.1f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            const float a = std::clamp(r - d, 0.0f, 1.0f);
            Color c = d > r - rimW ? rim : fill;
            // A little light from the top left.
            if (d <= r - rimW && y < r * 0.8f && x < r * 1.1f)
                c = Color::Lerp(c, Color::white(), 0.15f);
            c.a = a;
            Put(img, x, y, c);
        }
    img.pixelsPerUnit = static_cast<float>(size);
    return img;
}

// A five-pointed star.
inline Image StarShape(int size, Color fill, Color rim) {
    Image img(size, size);
    const float cx = size * 0.5f, cy = size * 0.52f, R = size * 0.5f, rIn = R * 0.45f;
    auto inside = [&](float px, float py, float scale) {
        // Polar test against the star's outline.
        float ang = std::atan2(cx - px, cy - py);  // 0 at the top
        float dist = std::hypot(px - cx, py - cy);
        const float sector = 2 * Mathf::PI / 5;
        float a = std::fmod(ang + 2 * Mathf::PI + sector / 2, sector) - sector / 2;
        float t = std::fabs(a) / (sector / 2);
        const float edge = R * (1 - t) + rIn * t;  // from a point (t 0) to a notch (t 1)
        return dist <= edge * scale;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            if (inside(px, py, 0.98f)) Put(img, x, y, inside(px, py, 0.78f) ? fill : rim);
        }
    img.pixelsPerUnit = static_cast<float>(size);
    return img;
}

// A map pin: a disc over a point.
inline Image Pin(int w, Color fill) {
    const int h = w * 3 / 2;
    Image img(w, h);
    const float r = w * 0.45f, cx = w * 0.5f, cy = r + 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::hypot(px - cx, py - cy);
            const bool head = d <= r;
            const float below = py - cy;
            const bool tip =
                below > 0 && below < h - cy && std::fabs(px - cx) < r * (1 - below / (h - cy));
            if (head || tip) Put(img, x, y, d < r * 0.4f ? Color::white() : fill);
        }
    img.pixelsPerUnit = static_cast<float>(w);
    return img;
}

inline Image Padlock(int size) {
    Image img(size, size);
    const Color body{0.95f, 0.75f, 0.2f, 1}, dark{0.35f, 0.22f, 0.05f, 1};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float u = (x + 0.5f) / size, v = (y + 0.5f) / size;  // v from the top
            const bool box = u > 0.12f && u < 0.88f && v > 0.45f && v < 0.95f;
            const float d = std::hypot(u - 0.5f, v - 0.45f);
            const bool shackle = v < 0.47f && d > 0.2f && d < 0.32f;
            if (box)
                Put(img, x, y, std::hypot(u - 0.5f, v - 0.68f) < 0.08f ? dark : body);
            else if (shackle)
                Put(img, x, y, dark);
        }
    img.pixelsPerUnit = static_cast<float>(size);
    return img;
}

// Green fields with lighter waves; tiles upward without a seam.
inline Image Meadow(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float u = static_cast<float>(x) / w, v = static_cast<float>(y) / h;
            const float wave = std::sin((v * 2 + 0.15f * std::sin(u * 6.283f * 2)) * 6.283f);
            Color c =
                Color::Lerp({0.25f, 0.55f, 0.3f, 1}, {0.35f, 0.68f, 0.36f, 1}, 0.5f + 0.5f * wave);
            Put(img, x, y, c);
        }
    img.pixelsPerUnit = w / 8.0f;
    return img;
}

}  // namespace pf::test
