// Particle sprites: white, so the game tints them; soft edges so they blend when small.
#include "content/art/pictures.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

// The shape lives wholly in the first lambda's coverage, from 0 for clear to 1 for solid, while
// the colour is a constant white. At 128 pixels a unit the 64 px picture is half a unit wide.
pf::Image MakeParticle(Particle kind) {
    const int s = 64;
    const V2 o{32, 32};
    Canvas c(s, s);
    auto white = [](float, float) { return pal::kWhite; };
    switch (kind) {
        case Particle::Soft:
            c.Draw(
                [&](float x, float y) {
                    // Dividing by 31 rather than 32 brings the glow to zero just inside the canvas
                    // edge. Squaring k also flattens the slope there, so no rim shows; halfway
                    // out, at 15.5 px, the coverage is 0.75 * 0.75 = 0.56.
                    float r = Length(V2{x, y} - o) / 31.0f;
                    float k = Clamp01(1.0f - r * r);
                    return k * k;
                },
                white);
            break;
        case Particle::Spark:
            // Four-pointed twinkle: two thin glowing streaks over a small core.
            c.Draw(
                [&](float x, float y) {
                    V2 p = V2{x, y} - o;
                    float ax = std::fabs(p.x), ay = std::fabs(p.y);
                    // The streak falls off fast across its width (5 px off the axis leaves under
                    // 1%) and in a straight line along its length, reaching zero at 31 px.
                    float h = std::exp(-ay * ay / 5.0f) * Clamp01(1.0f - ax / 31.0f);
                    float v = std::exp(-ax * ax / 5.0f) * Clamp01(1.0f - ay / 31.0f);
                    float core = std::exp(-Dot(p, p) / 40.0f);
                    return Clamp01(std::max(std::max(h, v), core));
                },
                white);
            break;
        case Particle::Star:
            c.Draw(
                [&](float x, float y) {
                    V2 p = V2{x, y} - o;
                    return CoverSoft(SdRoundStar(p + V2{0, -1}, 29, 3, 5, 2.6f), 1.5f);
                },
                white);
            break;
        case Particle::Bubble:
            c.Draw(
                [&](float x, float y) {
                    V2 p = V2{x, y} - o;
                    float r = Length(p);
                    // The rim spans radii 25 to 30. The fill below grows from 0.12 in the middle
                    // to 0.37 at radius 28, which makes the bubble look hollow.
                    float rim = Cover(std::fabs(r - 27.5f) - 2.5f) * 0.9f;
                    float fill = Cover(r - 28.0f) * (0.12f + 0.25f * Smooth(14.0f, 28.0f, r));
                    float shine =
                        CoverSoft(SdEllipse(Rotate(p - V2{-11, -12}, 0.7f), {8, 4.5f}), 1.5f);
                    // The strongest part wins instead of the sum, so the overlap of rim and fill
                    // does not turn brighter than the rim.
                    return std::max(std::max(rim, fill), shine);
                },
                white);
            break;
        case Particle::Drop:
            // Teardrop, point up: a circle at the bottom blended into a cone.
            c.Draw(
                [&](float x, float y) {
                    // The origin is the circle's centre, not the canvas centre: the bottom lands
                    // at y = 56 and the cone's point at y = 4.
                    V2 p = V2{x, y} - V2{32, 40};
                    float circle = Length(p) - 16.0f;
                    V2 q{std::fabs(p.x), p.y};
                    static const V2 cone[3] = {{0, -36}, {15.5f, -6}, {-15.5f, -6}};
                    float tip = SdPolygon(cone, 3, V2{q.x, q.y});
                    float d = SmoothUnion(circle, tip, 4.0f);
                    float shine = CoverSoft(SdEllipse(p - V2{-6, -3}, {3.5f, 6}), 1.5f);
                    // A white sprite has no lighter colour for a highlight, so the shine is made
                    // by opacity: 0.82 for the body, up to 1 under the shine.
                    return Cover(d) * (0.82f + 0.18f * shine);
                },
                white);
            break;
        case Particle::Smoke:
            c.Draw(
                [&](float x, float y) {
                    V2 p = V2{x, y} - o;
                    float r = Length(p) / 30.0f;
                    float n = Fbm(x / 14.0f, y / 14.0f, 91u, 3);
                    // Noise moves the edge as well as the density. With n = 0 the puff ends at r =
                    // 0.85, about 25 px; with n = 0.5 it reaches about 31 px.
                    float puff = Clamp01(1.0f - r * r * (1.4f - n * 0.9f));
                    return Smooth(0.0f, 0.9f, puff) * (0.55f + 0.45f * n);
                },
                white);
            break;
    }
    return c.ToImage(128.0f);
}

}  // namespace popfield::art
