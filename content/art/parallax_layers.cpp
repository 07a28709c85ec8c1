#include "content/art/parallax_layers.hpp"

#include <algorithm>
#include <cmath>

#include "content/art/pictures.hpp"
#include "content/art/raster.hpp"
#include "content/art/style.hpp"
#include "platform/core/log.hpp"

namespace popfield::art {

namespace {
// 90 px a unit: the 720-px-wide reference screen shows 8 units.
constexpr float kLayerPpu = 90.0f;

// The bubble layers' size in pixels; a layer is larger than the screen so that a shifted layer
// never shows its edge.
constexpr int kLayerW = 800, kLayerH = 1400;

// Scattered bubbles: soft discs with a rim and a small highlight.
struct BubbleLayer {
    const char* name;
    uint32_t seed;
    int count;
    float rMin, rMax, aMin, aMax;
};
const BubbleLayer kBubbleLayers[] = {
    {"parallax_bubbles_far", 91, 60, 6, 18, 0.10f, 0.22f},
    {"parallax_bubbles_near", 92, 16, 26, 60, 0.12f, 0.25f},
};

struct Bubble {
    V2 p;  // centre, layer pixels
    float r, alpha;
    Rgba tint;
    int x0, y0, x1, y1;  // the pixels it covers, within the layer
};

std::vector<Bubble> Bubbles(const BubbleLayer& l) {
    static const Rgba tints[4] = {Hex(0xBFE8FF), Hex(0xFFD0E8), Hex(0xFFF2B8), Hex(0xD8C8FF)};
    Rng rng(l.seed);
    std::vector<Bubble> out;
    for (int i = 0; i < l.count; ++i) {
        Bubble b;
        b.p = V2{rng.Range(0, kLayerW), rng.Range(0, kLayerH)};
        b.r = rng.Range(l.rMin, l.rMax);
        b.alpha = rng.Range(l.aMin, l.aMax);
        b.tint = tints[rng.Next() % 4];
        b.x0 = std::max(0, static_cast<int>(std::floor(b.p.x - b.r - 4)));
        b.y0 = std::max(0, static_cast<int>(std::floor(b.p.y - b.r - 4)));
        b.x1 = std::min(kLayerW, static_cast<int>(std::ceil(b.p.x + b.r + 4)));
        b.y1 = std::min(kLayerH, static_cast<int>(std::ceil(b.p.y + b.r + 4)));
        out.push_back(b);
    }
    return out;
}

// One bubble's own picture: the pixels it covers in its layer.
pf::Image BubblePicture(const Bubble& b) {
    Canvas c(b.x1 - b.x0, b.y1 - b.y0);
    const V2 origin{static_cast<float>(b.x0), static_cast<float>(b.y0)};
    c.Draw(
        0, 0, static_cast<float>(c.w()), static_cast<float>(c.h()),
        [&](float x, float y) {
            const V2 q = V2{x, y} + origin;
            const float d = Length(q - b.p) - b.r;
            const float fill = CoverSoft(d, 3.0f) * 0.35f;
            const float rim = CoverSoft(std::fabs(d + 2.5f) - 1.5f, 2.0f);
            const V2 hl = b.p + V2{-b.r * 0.4f, -b.r * 0.4f};
            const float shine = CoverSoft(Length(q - hl) - b.r * 0.18f, 3.0f) * 0.8f;
            return Clamp01(fill + rim + shine) * b.alpha;
        },
        [&](float, float) { return b.tint; });
    return c.ToImage(kLayerPpu);
}

std::string BubbleName(const BubbleLayer& l, int i) {
    return std::string(l.name) + "_" + (i < 10 ? "0" : "") + std::to_string(i);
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

// The leaves: a spray in each corner of the 720 x 1280 screen, leaves pointing inward, each
// corner its own picture (the leaves never reach further than kCornerSide from their corner).
constexpr int kScreenW = 720, kScreenH = 1280, kCornerSide = 200;
const char* const kCornerNames[4] = {"parallax_leaves_top_left", "parallax_leaves_top_right",
                                     "parallax_leaves_bottom_left", "parallax_leaves_bottom_right"};

pf::Image LeafCorner(int corner) {
    const float w = kScreenW, h = kScreenH;
    // In screen pixels, y down.
    const V2 corners[4] = {{-20, -20}, {w + 20, -20}, {-20, h + 20}, {w + 20, h + 20}};
    const V2 origins[4] = {
        {0, 0}, {w - kCornerSide, 0}, {0, h - kCornerSide}, {w - kCornerSide, h - kCornerSide}};
    const float inward[4] = {kPi * 0.25f, kPi * 0.75f, -kPi * 0.25f, -kPi * 0.75f};
    const Rgba greens[3] = {Hex(0x3F8A3A), Hex(0x5DA83F), Hex(0x2E6E3A)};
    Canvas c(kCornerSide, kCornerSide);
    Rng rng(4711);
    // Every corner's leaves are drawn from the one sequence, so each corner looks the same
    // whichever is drawn.
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 7; ++i) {
            const float a = inward[k] + rng.Range(-0.6f, 0.6f);
            const float len = rng.Range(110, 190);
            const Rgba col = greens[rng.Next() % 3];
            if (k == corner) Leaf(c, corners[k] - origins[k], len, a, col);
        }
    }
    return c.ToImage(kUiPpu);
}

}  // namespace

const std::vector<std::string>& ParallaxNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const BubbleLayer& l : kBubbleLayers)
            for (int i = 0; i < l.count; ++i) n.push_back(BubbleName(l, i));
        for (const char* corner : kCornerNames) n.push_back(corner);
        return n;
    }();
    return names;
}

std::vector<LayerPiece> LayerPieces(const std::string& layer) {
    for (const BubbleLayer& l : kBubbleLayers) {
        if (layer != l.name) continue;
        std::vector<LayerPiece> pieces;
        const std::vector<Bubble> bubbles = Bubbles(l);
        for (size_t i = 0; i < bubbles.size(); ++i) {
            const Bubble& b = bubbles[i];
            pieces.push_back({BubbleName(l, static_cast<int>(i)),
                              ((b.x0 + b.x1) * 0.5f - kLayerW * 0.5f) / kLayerPpu,
                              (kLayerH * 0.5f - (b.y0 + b.y1) * 0.5f) / kLayerPpu});
        }
        return pieces;
    }
    pf::Log("art", "no parallax layer named '" + layer + "'");
    return {};
}

std::vector<CornerPiece> LeafCorners() {
    // Anchors in the screen's terms, y up.
    const pf::Vector2 anchors[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
    std::vector<CornerPiece> out;
    for (int k = 0; k < 4; ++k)
        out.push_back({kCornerNames[k],
                       anchors[k],
                       {static_cast<float>(kCornerSide), static_cast<float>(kCornerSide)}});
    return out;
}

pf::Image MakeParallaxLayer(const std::string& name) {
    for (int k = 0; k < 4; ++k)
        if (name == kCornerNames[k]) return LeafCorner(k);
    for (const BubbleLayer& l : kBubbleLayers) {
        const std::vector<Bubble> bubbles = Bubbles(l);
        for (size_t i = 0; i < bubbles.size(); ++i)
            if (name == BubbleName(l, static_cast<int>(i))) return BubblePicture(bubbles[i]);
    }
    pf::Log("art", "no parallax layer named '" + name + "'");
    return {};
}

}  // namespace popfield::art
