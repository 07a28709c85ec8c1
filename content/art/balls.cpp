// Balls: five glossy colours, each with its own embossed mark for colour-blind players, plus
// the cherry centre piece and the two boost balls.
#include "content/art/pictures.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

namespace {

// With the 128 px ball picture the centre is at 64 and the radius below is 62.5.
constexpr float kC = kBallPx * 0.5f;         // centre, px
constexpr float kR = kBallPx * 0.5f - 1.5f;  // ball radius, px: a clear ring keeps corners empty

// Converts canvas pixels to ball units: the centre becomes (0, 0) and the rim has length 1. Shapes
// are described in these units, and their distances are multiplied by kR again wherever a pixel
// width matters, such as at soft edges.
V2 Local(float x, float y) {
    return {(x - kC) / kR, (y - kC) / kR};
}

// Mark shapes in ball units (radius 1), y down.
float MarkSdf(BallKind kind, V2 p) {
    switch (kind) {
        case BallKind::Blue:
            // A ring: the distance to a circle of radius 0.28, widened by 0.095 on both sides, so
            // it covers 0.185 to 0.375. Negative results are inside the mark, positive ones
            // outside.
            return std::fabs(Length(p) - 0.28f) - 0.095f;
        case BallKind::Green: {
            static const V2 tri[3] = {{0.0f, -0.38f}, {0.335f, 0.21f}, {-0.335f, 0.21f}};
            // Subtracting 0.06 grows the triangle by that much and rounds its corners, so the
            // corner points above are set smaller than the mark appears. The offset of 0.02 moves
            // it slightly down.
            return SdPolygon(tri, 3, p - V2{0, 0.02f}) - 0.06f;
        }
        case BallKind::Red:
            return SdBox(p, {0.275f, 0.275f}, 0.075f);
        case BallKind::Violet: {
            static const V2 dia[4] = {{0.0f, -0.385f}, {0.3f, 0.0f}, {0.0f, 0.385f}, {-0.3f, 0.0f}};
            return SdPolygon(dia, 4, p) - 0.05f;
        }
        case BallKind::Yellow:
            return SdRoundStar(p - V2{0, 0.02f}, 0.44f, 0.065f, 5, 2.7f);
    }
    // A kind outside the enum counts as far outside everywhere, so it gets no mark.
    return 1.0f;
}

// The five colours are filled in by position, so their order must follow the fields of BallTones.
BallTones Tones(BallKind kind) {
    switch (kind) {
        case BallKind::Blue:
            return {Hex(0x0F3F9A), Hex(0x2B86F0), Hex(0x9BD8FF), Hex(0x5FC8FF), Hex(0x0A2462)};
        case BallKind::Green:
            return {Hex(0x1C6E1E), Hex(0x49C23A), Hex(0xC4F78E), Hex(0x9BEA5A), Hex(0x0F4212)};
        case BallKind::Red:
            return {Hex(0x8C0F1E), Hex(0xE8323C), Hex(0xFF9F8C), Hex(0xFF6E6A), Hex(0x560611)};
        case BallKind::Violet:
            return {Hex(0x34106A), Hex(0x8034C4), Hex(0xD49CFA), Hex(0xB06AE8), Hex(0x22083F)};
        case BallKind::Yellow:
            return {Hex(0xC86E00), Hex(0xFFC622), Hex(0xFFF7A6), Hex(0xFFE066), Hex(0x7A3E00)};
    }
    return {};
}

void DrawSphere(Canvas& c, const BallTones& t) {
    // Cover takes its distance in pixels, hence the factor kR: the edge blend then stays equally
    // wide whatever the shape's own units are.
    c.Draw([&](float x, float y) { return Cover((Length(Local(x, y)) - 1.0f) * kR); },
           [&](float x, float y) { return ShadeSphere(Local(x, y), t, kR); });
}

void DrawShine(Canvas& c, float strength = 1.0f) {
    c.Draw([&](float x, float y) { return SphereShine(Local(x, y), kR) * strength; },
           [](float, float) { return pal::kWhite; }, Blend::Atop);
}

// A raised mark: a soft shade below right, a pale body fading to the ball's tint, a lit top rim.
template <class Sdf>
void DrawEmbossedMark(Canvas& c, Sdf&& sdf, const BallTones& t, float shadeAlpha) {
    // Marks are drawn only within half a ball radius of the centre, about 32.75 to 95.25 px. A
    // larger mark would be cut off straight at this box. The shade below gets 4 px more because it
    // is shifted right and down.
    const float lo = kC - kR * 0.5f, hi = kC + kR * 0.5f;
    c.Draw(
        lo, lo, hi + 4, hi + 4,
        [&](float x, float y) { return CoverSoft(sdf(Local(x - 1.6f, y - 2.4f)) * kR, 2.2f); },
        [&](float, float) { return WithAlpha(t.outline, shadeAlpha); });
    // A thin dark rim keeps the mark's outline readable on the light balls too.
    c.Draw(
        lo, lo, hi, hi, [&](float x, float y) { return Cover(sdf(Local(x, y)) * kR - 1.3f); },
        [&](float, float) { return WithAlpha(t.outline, shadeAlpha * 0.55f); });
    Rgba paleTop = Lighter(t.light, 0.85f), paleBottom = Lighter(t.mid, 0.55f);
    c.Draw(
        lo, lo, hi, hi, [&](float x, float y) { return Cover(sdf(Local(x, y)) * kR); },
        [&](float x, float y) {
            V2 p = Local(x, y);
            float d = sdf(p) * kR;
            // The slope of the distance field, taken from the pixels on either side, tells which
            // way the mark's edge faces. At the top edge the distance falls as y grows, so gy is
            // about -1.
            float gy = (sdf(Local(x, y + 1)) - sdf(Local(x, y - 1))) * 0.5f * kR;
            float gx = (sdf(Local(x + 1, y)) - sdf(Local(x - 1, y))) * 0.5f * kR;
            Rgba col = Mix(paleTop, paleBottom, Clamp01(p.y * 1.6f + 0.5f));
            // Distances are negative inside, so this is 1 at the mark's edge and fades to 0 at 3
            // px inward; the flat middle keeps its plain gradient.
            float rim = 1.0f - Smooth(0.0f, 3.0f, -d);
            float lit = -(gy * 0.8f + gx * 0.5f);
            // A top edge gives lit = 0.8 and is lightened by up to 0.72. A bottom edge gives -0.8
            // and is darkened by only about 0.18, so the mark looks raised but stays pale.
            col = lit > 0 ? Lighter(col, lit * rim * 0.9f) : Darker(col, -lit * rim * 0.22f);
            col.a = 0.96f;
            return col;
        });
}

// All the ball pictures leave through here with the same pixels per unit, so they keep the same
// world size.
pf::Image Finish(const Canvas& c) {
    return c.ToImage(kBallPpu);
}

}  // namespace

pf::Image MakeBall(BallKind kind) {
    Canvas c(kBallPx, kBallPx);
    BallTones t = Tones(kind);
    DrawSphere(c, t);
    // The yellow ball is pale itself, so its mark needs a stronger shade to stand out. The same
    // value scaled by 0.55 sets the thin rim.
    float shade = kind == BallKind::Yellow ? 0.75f : 0.55f;
    DrawEmbossedMark(
        c, [&](V2 p) { return MarkSdf(kind, p); }, t, shade);
    // The shine comes after the mark, so the gloss lies over both and the mark seems to be part of
    // the ball.
    DrawShine(c);
    return Finish(c);
}

// A glassy bubble with a pair of smiling cherries inside.
pf::Image MakeCenterBall() {
    Canvas c(kBallPx, kBallPx);
    const BallTones glass{Hex(0x5FB6DE), Hex(0xBFEAFA), Hex(0xF4FDFF), Hex(0xFFE3F4),
                          Hex(0x2A6F9A)};
    c.Draw([&](float x, float y) { return Cover((Length(Local(x, y)) - 1.0f) * kR); },
           [&](float x, float y) {
               V2 p = Local(x, y);
               float r = Length(p);
               // Inside of a bubble: pale in the middle, tinted toward the rim with a rainbow
               // sheen.
               Rgba col = Mix(Hex(0xF2FBFF), Hex(0x9FD8F2), Smooth(0.2f, 1.0f, r));
               float ang = std::atan2(p.y, p.x) / (2 * kPi);
               Rgba sheen = Hsv(ang * 1.5f + 0.55f, 0.35f, 1.0f);
               col = Mix(col, sheen, Smooth(0.7f, 0.97f, r) * 0.45f);
               // (1 - r) * kR is the distance from the rim in pixels: the outline colour is pure
               // within 1.2 px and gone at 3.4 px.
               col = Mix(glass.outline, col, Smooth(1.2f, 3.4f, (1.0f - r) * kR));
               return col;
           });

    const BallTones cherry{Hex(0x7E0A1C), Hex(0xE0223A), Hex(0xFF9A9A), Hex(0xFF5A70),
                           Hex(0x4E0612)};
    struct Cherry {
        V2 c;
        float r;
    };
    // The centres are 0.55 apart and the radii add up to 0.66, so the cherries overlap and the
    // second one covers part of the first.
    const Cherry cherries[2] = {{{-0.27f, 0.25f}, 0.33f}, {{0.28f, 0.20f}, 0.33f}};
    const V2 joint{0.10f, -0.58f};
    // Stems: bent lines from each cherry's top to the joint, as short capsules.
    auto stem = [&](V2 p) {
        float d = 1e9f;
        for (const Cherry& ch : cherries) {
            // The stem starts at 0.8 of the radius above the cherry's centre, so its lower end is
            // inside the cherry. The cherries are drawn later and hide it.
            V2 a = ch.c + V2{0.0f, -ch.r * 0.8f};
            // The control point is the middle of the stem moved 0.12 to the left, which gives the
            // bend.
            V2 ctrl = V2{(a.x + joint.x) * 0.5f - 0.12f, (a.y + joint.y) * 0.5f};
            V2 prev = a;
            for (int i = 1; i <= 8; ++i) {
                float t = i / 8.0f;
                // A point on the quadratic curve from a to joint; t = 0 gives a and t = 1 gives
                // joint. Eight straight pieces stand in for the curve, and the smallest distance
                // over both stems joins them into one shape.
                V2 q = a * ((1 - t) * (1 - t)) + ctrl * (2 * (1 - t) * t) + joint * (t * t);
                d = std::min(d, SdSegment(p, prev, q));
                prev = q;
            }
        }
        // Half the stem's thickness, about 2.8 px.
        return d - 0.045f;
    };
    c.Draw([&](float x, float y) { return Cover(stem(Local(x, y)) * kR); },
           [&](float x, float y) {
               float d = stem(Local(x, y)) * kR;
               // d is negative inside the stem, so the mix moves toward the light green away from
               // the edge, and the stem looks round.
               return Mix(Hex(0x3E6B12), Hex(0x7CB534),
                          Smooth(-5.0f, -1.0f, d) * 0.2f + Clamp01(-d / 5.0f));
           });
    // Leaf at the joint.
    auto leaf = [&](V2 p) {
        return SdEllipse(Rotate(p - V2{0.33f, -0.6f}, -0.35f), {0.26f, 0.11f});
    };
    c.Draw([&](float x, float y) { return Cover(leaf(Local(x, y)) * kR); },
           [&](float x, float y) {
               V2 p = Local(x, y);
               V2 q = Rotate(p - V2{0.33f, -0.6f}, -0.35f);
               float d = leaf(p) * kR;
               Rgba col = Mix(Hex(0x9BE04A), Hex(0x3F9A2A), Clamp01(q.y * 5 + 0.5f));
               // The leaf's middle vein: q.y is 0 along its long axis, and the dark tint fades out
               // within about 1.4 px on either side.
               col = Mix(col, Hex(0x2C6A1C), Clamp01(1.0f - std::fabs(q.y) * kR * 0.7f) * 0.6f);
               return Mix(Hex(0x245214), col, Smooth(0.6f, 2.2f, -d));
           });
    for (const Cherry& ch : cherries) {
        // Moves the origin to this cherry and scales by its radius, so the shading and the face
        // below are written for a ball of radius 1 and fit any cherry size. rp is that radius in
        // pixels, about 20.6, and turns distances back into pixels for the edges.
        auto cp = [&](float x, float y) { return (Local(x, y) - ch.c) * (1.0f / ch.r); };
        const float rp = ch.r * kR;
        c.Draw([&](float x, float y) { return Cover((Length(cp(x, y)) - 1.0f) * rp); },
               [&](float x, float y) {
                   V2 q = cp(x, y);
                   Rgba col = ShadeSphere(q, cherry, rp);
                   // Face: two eyes with glints, rosy cheeks and a little smile.
                   for (float side : {-1.0f, 1.0f}) {
                       V2 e = q - V2{side * 0.30f, -0.02f};
                       float eye = Cover(SdEllipse(e, {0.12f, 0.16f}) * rp);
                       col = Mix(col, Hex(0x2A0810), eye);
                       // The offset is not multiplied by side, so both glints sit at the upper
                       // left of their eye, as from one light.
                       float glint = Cover((Length(e - V2{-0.04f, -0.06f}) - 0.05f) * rp);
                       col = Mix(col, pal::kWhite, glint);
                       float cheek =
                           CoverSoft((Length(q - V2{side * 0.52f, 0.25f}) - 0.13f) * rp, 3.0f);
                       col = Mix(col, Hex(0xFF8FA8), cheek * 0.55f);
                   }
                   V2 m = q - V2{0.0f, 0.10f};
                   float smile = std::fabs(Length(m) - 0.22f) - 0.045f;
                   // Cuts the ring down to its lower arc; the larger of two distances is the
                   // overlap of two shapes. At m = (0, 0.22) it stays -0.045, inside; at (0,
                   // -0.22) it becomes 0.30, outside.
                   smile = std::max(smile, -(m.y - 0.08f));
                   col = Mix(col, Hex(0x2A0810), Cover(smile * rp));
                   return col;
               });
        // The cherries' own shine.
        c.Draw(
            [&](float x, float y) {
                V2 q = cp(x, y);
                return CoverSoft(
                           (SdEllipse(Rotate(q - V2{-0.38f, -0.48f}, 0.6f), {0.24f, 0.13f})) * rp,
                           1.5f) *
                       0.8f;
            },
            [](float, float) { return pal::kWhite; });
    }
    // The bubble's glass over everything.
    c.Draw(
        [&](float x, float y) {
            V2 p = Local(x, y);
            float r = Length(p);
            // A thin reflection at 0.86 of the radius; the second factor lets it appear only
            // toward the lower right.
            float lowRim = CoverSoft((std::fabs(r - 0.86f) - 0.035f) * kR, 1.5f) *
                           Smooth(0.2f, 0.8f, p.y * 0.7f + p.x * 0.5f);
            // The stronger of the two lights wins, so they do not add up where they overlap.
            return std::max(SphereShine(p, kR) * 0.9f, lowRim * 0.55f);
        },
        [](float, float) { return pal::kWhite; }, Blend::Atop);
    return Finish(c);
}

// Rainbow ball: the five ball colours plus orange swirl around a sphere.
pf::Image MakeColorBall() {
    Canvas c(kBallPx, kBallPx);
    static const Rgba bands[6] = {Hex(0xE8323C), Hex(0xFF8A1F), Hex(0xFFC622),
                                  Hex(0x49C23A), Hex(0x2B86F0), Hex(0x9A45D6)};
    c.Draw([&](float x, float y) { return Cover((Length(Local(x, y)) - 1.0f) * kR); },
           [&](float x, float y) {
               V2 p = Local(x, y);
               float r = Length(p);
               // The part that grows with r twists the bands into a spiral. atan2 jumps by one
               // full turn at the left side, which the wrap in the next line removes, so no seam
               // shows.
               float turn = std::atan2(p.y, p.x) / (2 * kPi) + 0.55f * r + 0.1f;
               // Keeps the fraction for negative turns too: -0.1 becomes 0.9, which gives 5.4, so
               // band 5 at 0.4 of its width.
               float h6 = (turn - std::floor(turn)) * 6.0f;
               // The remainder guards against rounding: a turn just below zero can wrap to exactly
               // 1, giving 6, one past the last band.
               int i = static_cast<int>(h6) % 6;
               float f = h6 - std::floor(h6);
               // A band keeps its own colour for 78 % of its width and then blends into the next;
               // the last one blends back into the first.
               Rgba mid = Mix(bands[i], bands[(i + 1) % 6], Smooth(0.78f, 1.0f, f));
               mid = Lighter(mid, 0.08f);
               // The tones are derived for each pixel from its band colour, so the sphere shading
               // works on the rainbow as on a plain ball.
               BallTones t{Darker(mid, 0.55f), mid, Lighter(mid, 0.6f), Lighter(mid, 0.35f),
                           Hex(0x3A1740)};
               return ShadeSphere(p, t, kR);
           });
    // White core sparkle marks it as special.
    c.Draw(
        [&](float x, float y) {
            V2 p = Local(x, y);
            float s = SdStar(p, 0.36f, 4, 3.4f) * kR;
            return CoverSoft(s, 1.2f) * 0.95f + CoverSoft((Length(p) - 0.28f) * kR, 10.0f) * 0.35f;
        },
        [](float, float) { return Hex(0xFFFDF2); });
    DrawShine(c);
    return Finish(c);
}

// A burning ball: a hot core inside flame tongues that lick upward, over a round glow.
pf::Image MakeFireBall() {
    Canvas c(kBallPx, kBallPx);
    const float core = 0.68f;
    auto flameRadius = [&](V2 p) {
        float a = std::atan2(p.x, -p.y);  // 0 points up
        // 1 toward the top and 0 toward the bottom, so flames grow only upward and to the sides.
        float up = Clamp01(std::cos(a) * 0.75f + 0.4f);
        float tongues = 0.5f + 0.5f * std::cos(a * 7.0f + 0.5f);
        // Cubing makes the seven tongues narrow with wide gaps: a middle value of 0.5 drops to
        // 0.125.
        tongues = tongues * tongues * tongues;
        float wobble = ValueNoise(a * 2.5f + 10.0f, 0.5f, 31u);
        // At the bottom, where up is 0, the flame is an even 0.775, just outside the core of 0.68.
        float r = core * (1.14f + up * up * (0.1f + 0.3f * tongues + 0.1f * wobble));
        // The cap keeps a tall tongue within the ball's radius, so it does not run into the
        // picture's edge.
        return std::min(r, 0.98f);
    };
    c.Draw(
        [&](float x, float y) {
            float r = Length(Local(x, y));
            // The glow is gone at 0.99 of the radius, before the picture ends.
            return (1.0f - Smooth(0.55f, 0.99f, r)) * 0.6f;
        },
        [](float, float) { return Hex(0xFF7A1A); });
    c.Draw(
        [&](float x, float y) {
            V2 p = Local(x, y);
            return Cover((Length(p) - flameRadius(p)) * kR * 0.9f);
        },
        [&](float x, float y) {
            V2 p = Local(x, y);
            // 0 in the centre and 1 on the flame's own edge, so the colours follow each tongue's
            // length instead of plain circles.
            float u = Length(p) / flameRadius(p);
            float n = Fbm(p.x * 3.0f + 5.0f, p.y * 2.2f + 9.0f, 77u, 3);
            // Without noise the edge has a heat of 0.25, and the hottest colour fills the inner
            // quarter. The noise breaks this up into uneven licks.
            float heat = Clamp01(1.25f - u + (n - 0.5f) * 0.6f);
            static const Stop ramp[] = {{0.0f, Hex(0xC41E12)},
                                        {0.22f, Hex(0xF04A1A)},
                                        {0.45f, Hex(0xFF8C1F)},
                                        {0.7f, Hex(0xFFCF40)},
                                        {1.0f, Hex(0xFFF8D0)}};
            Rgba col = Ramp(ramp, heat);
            // The coolest parts are 70 % opaque and the hot ones solid, so the flame tips let the
            // background through.
            col.a = Smooth(0.0f, 0.2f, heat) * 0.3f + 0.7f;
            return col;
        });
    // The ball inside the fire: a glowing sphere with a molten swirl and a dark rim.
    const float rb = core;
    c.Draw([&](float x, float y) { return Cover((Length(Local(x, y)) - rb) * kR); },
           [&](float x, float y) {
               V2 p = Local(x, y) * (1.0f / rb);
               float n = Fbm(p.x * 2.2f + 3.0f, p.y * 2.2f + 1.0f, 5u, 4);
               float r = Length(p);
               // The height of the sphere's surface above this pixel. Edge pixels can lie slightly
               // beyond r = 1, where the root would get a negative number without the max.
               float z = std::sqrt(std::max(0.0f, 1.0f - r * r));
               // Hottest in the middle, about 0.62 at neutral noise of 0.5, and a little cooler
               // toward the lower right, which gives the ball its volume.
               float heat = Clamp01(0.12f + 0.5f * z + (n - 0.5f) * 1.0f - (p.y + p.x) * 0.12f);
               static const Stop ramp[] = {{0.0f, Hex(0xA8160C)},
                                           {0.3f, Hex(0xE8401A)},
                                           {0.6f, Hex(0xFF8A1F)},
                                           {0.85f, Hex(0xFFC63A)},
                                           {1.0f, Hex(0xFFF0A0)}};
               Rgba col = Ramp(ramp, heat);
               return Mix(Hex(0xC8280E), col, Smooth(0.5f, 6.0f, (1.0f - r) * rb * kR));
           });
    c.Draw(
        [&](float x, float y) {
            V2 p = Local(x, y) * (1.0f / rb);
            // The shine works in the core's own units, so it is given the core's pixel radius,
            // 42.5, instead of the whole ball's.
            return SphereShine(p, kR * rb) * 0.75f;
        },
        [](float, float) { return Hex(0xFFFDE8); }, Blend::Atop);
    return Finish(c);
}

}  // namespace popfield::art
