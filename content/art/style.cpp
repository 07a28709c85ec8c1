/*
 * Turns a point on the unit disc into the look of a lit ball: ShadeSphere gives the opaque body
 * colour and SphereShine a separate shine strength of at most 0.92, both using pxPerUnit to keep
 * edges a fixed number of pixels wide.
 */
#include "content/art/style.hpp"

namespace popfield::art {

namespace {
struct Light {
    float x, y, z;
};
constexpr Light kKey = {-0.4623f, -0.6471f, 0.6063f};   // up-left, toward the viewer
constexpr Light kHalf = {-0.2389f, -0.3345f, 0.9116f};  // halfway to the eye, for the spark
}  // namespace

Rgba ShadeSphere(V2 p, const BallTones& t, float pxPerUnit) {
    float r2 = Dot(p, p);
    float r = std::sqrt(r2);
    float z = std::sqrt(std::max(0.0f, 1.0f - r2));
    float diff = Clamp01(p.x * kKey.x + p.y * kKey.y + z * kKey.z);
    diff = 0.15f + 0.85f * diff;
    Rgba c = diff < 0.55f ? Mix(t.dark, t.mid, diff / 0.55f)
                          : Mix(t.mid, t.light, (diff - 0.55f) / 0.45f * 0.75f);
    // Bounced light on the lower right rim sells the round, candy look.
    float bounce = Smooth(0.62f, 0.96f, r) * Clamp01(0.35f + 0.9f * (p.y * 0.75f + p.x * 0.45f));
    c = Mix(c, t.rimLight, bounce * 0.6f);
    float specular = p.x * kHalf.x + p.y * kHalf.y + z * kHalf.z;
    specular = std::pow(Clamp01(specular), 80.0f);
    c = Lighter(c, specular * 0.6f);
    float edgePx = (1.0f - r) * pxPerUnit;
    // The outline is solid within 1.2 px of the rim and gone 3.4 px in, whatever the ball's size.
    c = Mix(t.outline, c, Smooth(1.2f, 3.4f, edgePx));
    c.a = 1;
    return c;
}

float SphereShine(V2 p, float pxPerUnit) {
    V2 q = Rotate(p - V2{-0.30f, -0.47f}, 0.62f);
    float d = SdEllipse(q, {0.40f, 0.215f}) * pxPerUnit;
    float window = CoverSoft(d + 1.0f, 2.5f) * Lerp(0.92f, 0.18f, Clamp01((q.y + 0.2f) / 0.42f));
    float spark = CoverSoft((Length(p - V2{-0.60f, -0.16f}) - 0.065f) * pxPerUnit, 2.0f) * 0.85f;
    // Taking the larger value keeps the shine from building up where window and spark overlap.
    return std::max(window, spark);
}

}  // namespace popfield::art
