#include "content/art/parallax_layers.hpp"

#include "content/art/pictures.hpp"
#include "content/art/raster.hpp"
#include "content/art/style.hpp"
#include "platform/core/log.hpp"

namespace popfield::art {

namespace {
// 90 px a unit: the 720-px-wide reference screen shows 8 units.
constexpr float kLayerPpu = 90.0f;

// Scattered bubbles: soft discs with a rim and a small highlight, fading at the picture's edge.
pf::Image Bubbles(uint32_t seed, int count, float rMin, float rMax, float aMin, float aMax) {
    const int w = 800, h = 1400;
    Canvas c(w, h);
    Rng rng(seed);
    static const Rgba tints[4] = {Hex(0xBFE8FF), Hex(0xFFD0E8), Hex(0xFFF2B8), Hex(0xD8C8FF)};
    for (int i = 0; i < count; ++i) {
        const V2 p{rng.Range(0, w), rng.Range(0, h)};
        const float r = rng.Range(rMin, rMax);
        const float alpha = rng.Range(aMin, aMax);
        const Rgba tint = tints[rng.Next() % 4];
        c.Draw(
            p.x - r - 4, p.y - r - 4, p.x + r + 4, p.y + r + 4,
            [&](float x, float y) {
                const float d = Length(V2{x, y} - p) - r;
                const float fill = CoverSoft(d, 3.0f) * 0.35f;
                const float rim = CoverSoft(std::fabs(d + 2.5f) - 1.5f, 2.0f);
                const V2 hl = p + V2{-r * 0.4f, -r * 0.4f};
                const float shine = CoverSoft(Length(V2{x, y} - hl) - r * 0.18f, 3.0f) * 0.8f;
                return Clamp01(fill + rim + shine) * alpha;
            },
            [&](float, float) { return tint; });
    }
    return c.ToImage(kLayerPpu);
}

// One leaf: a pointed ellipse with a midrib, turned about its stem at `at`.
void Leaf(Canvas& c, V2 at, float len, float angle, Rgba col) {
    const float half = len * 0.5f;
    const float ext = len + 6;
    c.Draw(
        at.x - ext, at.y - ext, at.x + ext, at.y + ext,
        [&](float x, float y) {
            const V2 q = Rotate(V2{x, y} - at, -angle) - V2{half, 0};
            const float width = half * 0.38f * (1.0f - (q.x * q.x) / (half * half));
            const float d = std::fabs(q.y) - std::max(width, 0.0f);
            return q.x < -half || q.x > half ? 0.0f : Cover(d);
        },
        [&](float x, float y) {
            const V2 q = Rotate(V2{x, y} - at, -angle) - V2{half, 0};
            const float shade = Clamp01(0.5f + q.y / (half * 0.8f));
            Rgba base = Mix(Lighter(col, 0.25f), Darker(col, 0.3f), shade);
            const float rib = CoverSoft(std::fabs(q.y) - 1.0f, 1.5f) * 0.5f;
            return Mix(base, Lighter(col, 0.55f), rib);
        });
}

pf::Image Leaves() {
    const int w = 720, h = 1280;
    Canvas c(w, h);
    Rng rng(4711);
    const Rgba greens[3] = {Hex(0x3F8A3A), Hex(0x5DA83F), Hex(0x2E6E3A)};
    // A spray in each corner, leaves pointing inward.
    const V2 corners[4] = {{-20, -20}, {w + 20.0f, -20}, {-20, h + 20.0f}, {w + 20.0f, h + 20.0f}};
    const float inward[4] = {kPi * 0.25f, kPi * 0.75f, -kPi * 0.25f, -kPi * 0.75f};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 7; ++i) {
            const float a = inward[k] + rng.Range(-0.6f, 0.6f);
            const float len = rng.Range(110, 190);
            Leaf(c, corners[k], len, a, greens[rng.Next() % 3]);
        }
    }
    return c.ToImage(kUiPpu);
}

struct Entry {
    const char* name;
    pf::Image (*make)();
};
const Entry kLayers[] = {
    {"parallax_bubbles_far", [] { return Bubbles(91, 60, 6, 18, 0.10f, 0.22f); }},
    {"parallax_bubbles_near", [] { return Bubbles(92, 16, 26, 60, 0.12f, 0.25f); }},
    {"parallax_leaves", Leaves},
};
}  // namespace

const std::vector<std::string>& ParallaxNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Entry& e : kLayers) n.push_back(e.name);
        return n;
    }();
    return names;
}

pf::Image MakeParallaxLayer(const std::string& name) {
    for (const Entry& e : kLayers)
        if (name == e.name) return e.make();
    pf::Log("art", "no parallax layer named '" + name + "'");
    return {};
}

}  // namespace popfield::art
