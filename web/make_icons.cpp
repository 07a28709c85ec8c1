// popfield-webicon OUTDIR: the installable page's icons, made from the game's own pictures: the
// field's background with three balls of different colours (and marks) in a cluster. The
// balls keep inside the middle 80 %, the part of a maskable icon no launcher crops.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "content/art/art.hpp"
#include "platform/render/png.hpp"

namespace {

// Bilinear sample of `img` at (u, v) in 0..1, straight RGBA.
void Sample(const pf::Image& img, float u, float v, float out[4]) {
    float x = std::clamp(u * img.width - 0.5f, 0.0f, img.width - 1.0f);
    float y = std::clamp(v * img.height - 0.5f, 0.0f, img.height - 1.0f);
    int x0 = static_cast<int>(x), y0 = static_cast<int>(y);
    int x1 = std::min(x0 + 1, img.width - 1), y1 = std::min(y0 + 1, img.height - 1);
    float fx = x - x0, fy = y - y0;
    for (int c = 0; c < 4; ++c) {
        float a = img.at(x0, y0)[c] * (1 - fx) + img.at(x1, y0)[c] * fx;
        float b = img.at(x0, y1)[c] * (1 - fx) + img.at(x1, y1)[c] * fx;
        out[c] = a * (1 - fy) + b * fy;
    }
}

// Draws `src` over `dst` into the square of side `size` centred at (cx, cy), pixels.
void Over(pf::Image& dst, const pf::Image& src, float cx, float cy, float size) {
    int x0 = std::max(0, static_cast<int>(cx - size / 2)),
        x1 = std::min(dst.width, static_cast<int>(cx + size / 2) + 1);
    int y0 = std::max(0, static_cast<int>(cy - size / 2)),
        y1 = std::min(dst.height, static_cast<int>(cy + size / 2) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float u = (x + 0.5f - (cx - size / 2)) / size, v = (y + 0.5f - (cy - size / 2)) / size;
            if (u < 0 || u > 1 || v < 0 || v > 1) continue;
            float s[4];
            Sample(src, u, v, s);
            const float a = s[3] / 255.0f;
            uint8_t* d = dst.at(x, y);
            for (int c = 0; c < 3; ++c)
                d[c] = static_cast<uint8_t>(std::lround(s[c] * a + d[c] * (1 - a)));
            d[3] = 255;
        }
}

pf::Image Icon(int n) {
    pf::Image out(n, n);
    const pf::Image bg = popfield::art::Make("background");
    // Cover the square with the middle of the background.
    const float scale =
        std::max(static_cast<float>(n) / bg.width, static_cast<float>(n) / bg.height);
    const float w = bg.width * scale, h = bg.height * scale;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float s[4];
            Sample(bg, (x + (w - n) / 2) / w, (y + (h - n) / 2) / h, s);
            uint8_t* d = out.at(x, y);
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::lround(s[c]));
            d[3] = 255;
        }
    const float r = n * 0.19f;  // ball radius: the cluster spans 0.76 of the icon
    const float cx = n / 2.0f, cy = n / 2.0f + r * 0.15f;
    struct Place {
        const char* ball;
        float dx, dy;
    } places[] = {{"ball_blue", -1, 0.577f}, {"ball_yellow", 1, 0.577f}, {"ball_red", 0, -1.155f}};
    for (const Place& p : places)
        Over(out, popfield::art::Make(p.ball), cx + p.dx * r, cy - p.dy * r, 2 * r);
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: popfield-webicon OUTDIR\n");
        return 2;
    }
    for (int n : {192, 512}) {
        const std::string path = std::string(argv[1]) + "/icon-" + std::to_string(n) + ".png";
        if (!pf::SavePng(Icon(n), path)) return 1;
    }
    return 0;
}
