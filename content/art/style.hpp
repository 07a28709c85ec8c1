#pragma once
// The house look shared by every picture: the warm palette, the glossy candy shading used by
// buttons, badges and panels, sphere shading for balls, and drop shadows.
#include "content/art/raster.hpp"

namespace popfield::art {

// Warm palette: berry and plum for frames, cream for panels, gold for trims and rewards.
namespace pal {
inline constexpr Rgba kInk = Hex(0x4A2330);  // outlines on light things
inline constexpr Rgba kCream = Hex(0xFFF4DE);
inline constexpr Rgba kCreamDeep = Hex(0xF3D9B1);
inline constexpr Rgba kGold = Hex(0xFFCF3F);
inline constexpr Rgba kGoldLight = Hex(0xFFF08A);
inline constexpr Rgba kGoldDeep = Hex(0xE38A1A);
inline constexpr Rgba kGoldInk = Hex(0x8A4A12);
inline constexpr Rgba kBerry = Hex(0xC2366B);
inline constexpr Rgba kBerryDeep = Hex(0x7E1E4C);
inline constexpr Rgba kPlum = Hex(0x6A3577);
inline constexpr Rgba kPlumDeep = Hex(0x3B1A4A);
inline constexpr Rgba kCoral = Hex(0xFF6B5B);
inline constexpr Rgba kCoralDeep = Hex(0xC9353D);
inline constexpr Rgba kWhite = {1, 1, 1, 1};
inline constexpr Rgba kShadow = {0.16f, 0.04f, 0.10f, 0.45f};
}  // namespace pal

// Light comes from the upper left everywhere. Written as a definition with designated
// initialisers, naming only what differs from these defaults:
//   const Gloss g{.top = Hex(0xFFF27A), .bottom = Hex(0xFFA21F), .outlineW = 2, .gloss = 0.4f};
struct Gloss {
    Rgba top;  // body gradient, top to bottom of the box given
    Rgba bottom;
    Rgba outline;
    float outlineW = 4;  // px
    float bevel = 7;     // px of rim light and rim shade inside the outline
    float rimLight = 0.45f, rimDark = 0.30f;
    float gloss = 0.5f;     // strength of the shine on the upper half
    float glossInset = 6;   // px between outline and shine
    float glossEnd = 0.5f;  // where the shine ends, as a share of the box height
};

// Draws a glossy candy shape: outline, vertical body gradient, bevelled rim and a top shine.
// sdf(x, y) is the shape's signed distance in pixels; (x0, y0, x1, y1) bounds it.
template <class Sdf>
void DrawGlossy(Canvas& c, float x0, float y0, float x1, float y1, Sdf&& sdf, const Gloss& g) {
    const float h = y1 - y0;
    const float glossBottom = y0 + h * g.glossEnd;
    c.Draw(
        x0 - 1, y0 - 1, x1 + 1, y1 + 1, [&](float x, float y) { return Cover(sdf(x, y)); },
        [&](float x, float y) {
            float d = sdf(x, y);
            float e = -d;
            Rgba body = Mix(g.top, g.bottom, Clamp01((y - y0) / h));
            // Rim: the outward normal's vertical part says lit (top) or shaded (bottom).
            float gy = (sdf(x, y + 1.0f) - sdf(x, y - 1.0f)) * 0.5f;
            float gx = (sdf(x + 1.0f, y) - sdf(x - 1.0f, y)) * 0.5f;
            float lit = -(gy * 0.85f + gx * 0.35f);
            float rim = 1.0f - Smooth(0.0f, g.bevel, e - g.outlineW);
            if (lit > 0)
                body = Lighter(body, lit * rim * g.rimLight);
            else
                body = Darker(body, -lit * rim * g.rimDark);
            // Shine: the inset shape cut by a copy of itself raised, a lens on the upper part
            // whose lower edge follows the shape's own curve; brightest at the top.
            if (g.gloss > 0 && y < glossBottom + 1) {
                float inset = Cover(d + g.outlineW + g.glossInset);
                float lens = Cover(sdf(x, y + (y1 - glossBottom)) + g.outlineW + g.glossInset);
                float fade = Clamp01((glossBottom - y) / (glossBottom - y0));
                body = Lighter(body, std::min(inset, lens) * (0.3f + 0.7f * fade) * g.gloss);
            }
            float k = Clamp01(e - g.outlineW + 0.5f);
            Rgba out = Mix(g.outline, body, k);
            out.a = 1;
            return out;
        });
}

// Draws fn's strokes into a layer, then lays it over c with a soft drop shadow beneath.
template <class Fn>
void WithShadow(Canvas& c, float dx, float dy, float blur, Rgba shadow, Fn&& fn) {
    Canvas layer(c.w(), c.h());
    fn(layer);
    c.ShadowOf(layer, dx, dy, blur, shadow);
    c.Over(layer);
}

// Shading of a lit sphere at p (unit disc, y down): dark, mid and light tones by the light.
struct BallTones {
    Rgba dark, mid, light, rimLight, outline;
};
Rgba ShadeSphere(V2 p, const BallTones& t, float pxPerUnit);
// Shine on a sphere: the big soft window at the upper left plus a crisp spark.
float SphereShine(V2 p, float pxPerUnit);

}  // namespace popfield::art
