// The play field's furniture and creatures: launcher, walls, top bar, pots, spider, butterfly,
// stars, the aim dot, and the two big backgrounds.
#include "content/art/art.hpp"
#include "content/art/pictures.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

namespace {

// Gold of trims and rings, shaded like a tube whose cross-section t runs -1..1.
Rgba GoldTube(float t, float lightSide) {
    // How far the tube's surface stands out at t: 1 on the centre line, 0 at the rims. The max
    // matters because antialiased edge pixels can carry a t just past 1, where the root would
    // otherwise be of a negative number.
    float z = std::sqrt(std::max(0.0f, 1.0f - t * t));
    // The sign of lightSide picks the bright half. With -1, t = -1 gives 0.68, t = 0 gives 0.8 and
    // t = 1 clamps to 0, so the highlight sits near t = -0.6 and the far rim falls to the darkest
    // brown.
    float lit = Clamp01(0.2f + 0.8f * (z * 0.75f + lightSide * t * 0.6f));
    static const Stop ramp[] = {{0.0f, Hex(0x8A4A12)},
                                {0.45f, Hex(0xE39A24)},
                                {0.75f, Hex(0xFFD24A)},
                                {1.0f, Hex(0xFFF6B8)}};
    return Ramp(ramp, lit);
}

// Berry-plum lacquered wood, shaded like a tube across t in -1..1.
Rgba BerryTube(float t, float lightSide) {
    float z = std::sqrt(std::max(0.0f, 1.0f - t * t));
    // Same model as GoldTube but duller: with lightSide -1 the centre line reaches 0.745 and t =
    // -1 only 0.575, so lacquer shows less of the pale end of its ramp than gold does.
    float lit = Clamp01(0.15f + 0.85f * (z * 0.7f + lightSide * t * 0.5f));
    static const Stop ramp[] = {{0.0f, Hex(0x2E1038)},
                                {0.45f, Hex(0x6A2470)},
                                {0.8f, Hex(0xA8377E)},
                                {1.0f, Hex(0xE27AA6)}};
    return Ramp(ramp, lit);
}

}  // namespace

// A little catapult cart: gold cradle ring (the ball sits at the picture's centre, the pivot),
// berry cart body, two wheels.
pf::Image MakeLauncher() {
    const int w = 288, h = 216;
    Canvas c(w, h);
    // The exact middle of the 288 x 216 picture. The cradle has to stay centred here, because this
    // point is the pivot.
    const V2 ring{144, 108};
    const float rIn = 63, rOut = 78;
    // Ground shadow.
    c.Draw(
        [&](float x, float y) {
            return CoverSoft(SdEllipse(V2{x, y} - V2{144, 204}, {128, 11}), 10.0f) * 0.35f;
        },
        [](float, float) { return Hex(0x2A0A1E); });
    // The cart is built up on its own canvas, so that one shadow can be taken from the finished
    // silhouette instead of one from each part.
    Canvas body(w, h);
    // Cradle ring, a gold torus with a darker inside lip.
    body.Draw(
        ring.x - rOut - 1, ring.y - rOut - 1, ring.x + rOut + 1, ring.y + rOut + 1,
        [&](float x, float y) {
            // Distance to a band 7.5 px either side of the middle radius 70.5: r = 63 and r = 78
            // give 0, r = 70.5 gives -7.5.
            float r = Length(V2{x, y} - ring);
            return Cover(std::fabs(r - (rIn + rOut) * 0.5f) - (rOut - rIn) * 0.5f);
        },
        [&](float x, float y) {
            V2 d = V2{x, y} - ring;
            float r = Length(d);
            // Position across the tube for GoldTube: -1 on the inner edge, 1 on the outer.
            float t = (r - (rIn + rOut) * 0.5f) / ((rOut - rIn) * 0.5f);
            V2 n = d * (1.0f / std::max(r, 1e-3f));
            // y grows downward, so the minus signs put the light up and a little to the left. At
            // the top of the ring side is 0.85 and the outer half shines; at the bottom it is
            // -0.85 and the inner half does, as on a real torus.
            float side = -(n.x * 0.5f + n.y * 0.85f);  // outward toward the light is brighter
            Rgba col = GoldTube(t, side);
            float edge = (rOut - rIn) * 0.5f - std::fabs(r - (rIn + rOut) * 0.5f);
            return Mix(pal::kGoldInk, col, Smooth(0.5f, 2.0f, edge));
        });
    // A dark socket behind the ball, so the cradle still reads when the ball has flown.
    body.Draw(
        ring.x - rIn - 2, ring.y - rIn - 2, ring.x + rIn + 2, ring.y + rIn + 2,
        [&](float x, float y) {
            // Reaches 1 px past the ring's inner radius, so no clear seam shows between the socket
            // and the gold.
            return Cover(Length(V2{x, y} - ring) - rIn - 1.0f);
        },
        [&](float x, float y) {
            float r = Length(V2{x, y} - ring) / rIn;
            Rgba col = Mix(Hex(0x5A2A66), Hex(0x24102E), Smooth(0.2f, 1.0f, r));
            // Partly see-through, so whatever lies behind the launcher still shows faintly in the
            // socket.
            col.a = 0.75f;
            return col;
        });
    // Cart body.
    auto cart = [](float x, float y) { return SdBox(V2{x, y} - V2{144, 166}, {112, 30}, 24); };
    const Gloss g{
        .top = Hex(0xB8407F),
        .bottom = Hex(0x5A1E62),
        .outline = Hex(0x2E0C30),
        .outlineW = 3.5f,
        .bevel = 8,
        .gloss = 0.35f,
        .glossEnd = 0.45f,
    };
    DrawGlossy(body, 30, 136, 258, 196, cart, g);
    // Gold trim and rivets on the cart.
    body.Draw(
        34, 140, 254, 156,
        [&](float x, float y) {
            // The max intersects two shapes: a strip from y = 144.5 to 151.5 and the cart shrunk
            // by 6 px. The trim therefore follows the rounded ends and stops short of the outline.
            return Cover(std::max(cart(x, y) + 6.0f, std::fabs(y - 148.0f) - 3.5f));
        },
        [&](float, float y) { return GoldTube((y - 148.0f) / 3.5f, -1.0f); });
    // Rivets land at x = 80, 112, 176 and 208, mirrored about the cart's middle at 144.
    for (int i = 0; i < 5; ++i) {
        if (i == 2) continue;  // the emblem sits in the middle
        V2 rc{80.0f + i * 32.0f, 174.0f};
        body.Draw(
            rc.x - 7, rc.y - 7, rc.x + 7, rc.y + 7,
            [&](float x, float y) {
                return Cover(Length(V2{x, y} - rc) - 4.5f);
            },
            [&](float x, float y) {
                // Scales to a unit ball, the coordinates ShadeSphere is given throughout; the
                // pixel radius is passed beside it.
                V2 q = (V2{x, y} - rc) * (1.0f / 4.5f);
                BallTones t{Hex(0x8A4A12), Hex(0xE8A42C), Hex(0xFFF2A0), Hex(0xFFD24A),
                            Hex(0x5A2A08)};
                return ShadeSphere(q, t, 4.5f);
            });
    }
    {
        auto star = [](float x, float y) {
            return SdRoundStar(V2{x, y} - V2{144, 172}, 17, 3, 5, 2.7f);
        };
        const Gloss gl{
            .top = Hex(0xFFF27A),
            .bottom = Hex(0xFFA21F),
            .outline = Hex(0x7A3A0C),
            .outlineW = 2,
            .bevel = 4,
            .gloss = 0.4f,
            .glossInset = 2,
        };
        DrawGlossy(body, 126, 154, 162, 190, star, gl);
    }
    // Wheels with spokes and a gold hub.
    for (float wx : {56.0f, 232.0f}) {
        // With a radius of 27 the wheels end at y = 213, just inside the 216 px picture. A larger
        // wheel needs a taller picture, which would also move the centre that the cradle ring must
        // keep.
        V2 wc{wx, 186};
        body.Draw(
            wc.x - 30, wc.y - 30, wc.x + 30, wc.y + 30,
            [&](float x, float y) {
                return Cover(Length(V2{x, y} - wc) - 27.0f);
            },
            [&](float x, float y) {
                V2 d = V2{x, y} - wc;
                float r = Length(d);
                float a = std::atan2(d.y, d.x);
                // The tyre runs from r = 19 to 27, which the next line maps to -1..1 for
                // BerryTube. Its light side is 1 at the top of the wheel and -1 at the bottom.
                if (r > 19.0f) {
                    Rgba col = BerryTube((r - 23.0f) / 4.0f, -(d.y / std::max(r, 1e-3f)));
                    return Mix(Hex(0x2E0C30), col, Smooth(0.0f, 2.0f, 27.0f - r));
                }
                // |sin 3a| is zero at every 60 degrees, which makes six spokes. Times r it grows
                // about three times as fast as the distance from the spoke's centre line, so the
                // 2.5 gives a spoke less than 1 px to each side, equally wide along its length.
                float spoke = std::fabs(std::sin(a * 3.0f)) * r - 2.5f;
                Rgba hub = Mix(Hex(0xE39A24), Hex(0xFFE27A), Clamp01(-d.y / 8.0f + 0.5f));
                // Returns before the spokes are mixed in, since near the centre they all run
                // together.
                if (r < 7.0f) return Mix(hub, Hex(0x8A4A12), Smooth(5.5f, 7.0f, r));
                Rgba inner = Mix(Hex(0x3A1240), Hex(0x521A58), Clamp01(-d.y / 20.0f + 0.5f));
                return Mix(Hex(0xD88C26), inner, Smooth(-0.5f, 1.0f, spoke));
            });
    }
    // Shadow first, then the body over it; the other way round the shadow would darken the cart
    // itself.
    c.ShadowOf(body, 0, 5, 5, pal::kShadow);
    c.Over(body);
    return c.ToImage(kFieldPpu);
}

// Lacquered berry pillar with gold bands; repeats every 180 px so it tiles up and down.
pf::Image MakeWall() {
    // The height is two band periods of 180 px. Keep it a whole number of periods or the bands
    // will jump where two pictures meet.
    const int w = 54, h = 360;
    Canvas c(w, h);
    c.Draw([](float, float) { return 1.0f; },
           [&](float x, float y) {
               float t = (x - w * 0.5f) / (w * 0.5f);
               float band = std::fmod(y, 180.0f);
               // Measured to the nearest multiple of 180, from either side: y = 170 and y = 190
               // both give 10. A band is thus split between the top and bottom edges and closes up
               // when tiled.
               float bd = std::min(band, 180.0f - band);  // distance to the band line
               // The 360 px of height span 12 noise cells, and the last argument is the same 12,
               // so the grain joins up across the tile edge. Change the height or the vertical
               // scale and this number must follow.
               float grain = ValueNoise(x * 0.25f, y / 180.0f * 6.0f, 3u, 0, 12);
               Rgba col = BerryTube(t * 0.98f, -1.0f);
               col = Darker(col, (grain - 0.5f) * 0.12f);
               if (bd < 13.0f) {
                   Rgba gold = GoldTube(t * 0.98f, -1.0f);
                   // A dark line that rises from 9.5 to 11 px and is gone again at 13, which sets
                   // the gold apart from the wood.
                   float groove = Smooth(9.5f, 11.0f, bd) * (1.0f - Smooth(11.5f, 13.0f, bd));
                   gold = Darker(gold, groove * 0.5f);
                   // Pure gold up to 11 px and pure lacquer at 13, the same limit as the test
                   // above, so the end of the branch leaves no visible step.
                   col = Mix(gold, col, Smooth(11.0f, 13.0f, bd));
               }
               // Distance to the nearer side of the pillar; the last two pixels or so fade into a
               // dark outline.
               float edge = (w * 0.5f - std::fabs(x - w * 0.5f));
               return Mix(Hex(0x1E0824), col, Smooth(0.2f, 2.2f, edge));
           });
    return c.ToImage(kFieldPpu);
}

// The rail the field hangs from: berry lacquer, gold trim and a scalloped fringe.
pf::Image MakeTopBar() {
    const int w = 1440, h = 90;
    Canvas c(w, h);
    Canvas bar(w, h);
    bar.Draw(
        0, 0, w, 66, [](float, float y) { return Cover(y - 64.0f); },
        [&](float x, float y) {
            // Maps y = 0..64 to about -0.97..0.97, so the bar is one tube lit from above.
            float t = (y - 32.0f) / 33.0f;
            // 1440 / 60 is 24 noise cells, matching the horizontal period of 24, so the grain also
            // meets itself at the left and right ends.
            float grain = ValueNoise(x / 60.0f, y * 0.2f, 11u, 24, 0);
            return Darker(BerryTube(t, -1.0f), (grain - 0.5f) * 0.12f);
        });
    // Scallops hang under the trim, one every 48 px.
    auto scallop = [](float x, float y) {
        // Centre of the 48 px slot that holds x: x = 100 falls in slot 2, centred at 120. The
        // width of 1440 holds exactly 30 slots, so no scallop is cut at the ends.
        float cx = (std::floor(x / 48.0f) + 0.5f) * 48.0f;
        // A disc of radius 20 about y = 62, cut to its lower half by the second term. Neighbours
        // stay 8 px apart and the lowest point is y = 82, inside the 84 px drawing limit.
        return std::max(Length(V2{x - cx, y - 62.0f}) - 20.0f, 62.0f - y);
    };
    bar.Draw(
        0, 60, w, 84, [&](float x, float y) { return Cover(scallop(x, y)); },
        [&](float x, float y) {
            float cx = (std::floor(x / 48.0f) + 0.5f) * 48.0f;
            V2 q = V2{x - cx, y - 62.0f} * (1.0f / 20.0f);
            BallTones t{Hex(0x7A1A4A), Hex(0xD24A7E), Hex(0xFFA8C8), Hex(0xF07AA8), Hex(0x3A0A26)};
            return ShadeSphere(q, t, 20.0f);
        });
    // Drawn last because the trim, y = 56 to 68, hides both the bar's lower edge at 64 and the
    // flat tops of the scallops at 62.
    bar.Draw(
        0, 54, w, 70, [](float, float y) { return Cover(std::fabs(y - 62.0f) - 6.0f); },
        [](float, float y) { return GoldTube((y - 62.0f) / 6.0f, -1.0f); });
    c.ShadowOf(bar, 0, 4, 4, pal::kShadow);
    c.Over(bar);
    return c.ToImage(kFieldPpu);
}

// Scoring pot: a glossy berry jar with a gold rim and a dark mouth the balls drop into.
pf::Image MakePot() {
    const int w = 270, h = 180;
    Canvas c(w, h);
    Canvas pot(w, h);
    // Static so that the lambda below can use it without a capture. Taking 10 off the distance
    // there grows the outline by 10 px and rounds its corners, so the jar really spans about x =
    // 20..250 and y = 38..170.
    static const V2 shape[4] = {{30, 48}, {240, 48}, {212, 160}, {58, 160}};
    auto body = [](float x, float y) { return SdPolygon(shape, 4, V2{x, y}) - 10.0f; };
    const Gloss g{
        .top = Hex(0xE2557E),
        .bottom = Hex(0x7A1E52),
        .outline = Hex(0x3A0A26),
        .outlineW = 4,
        .bevel = 12,
        .gloss = 0.3f,
        .glossEnd = 0.5f,
    };
    DrawGlossy(pot, 18, 36, 252, 172, body, g);
    // A gold band around the belly.
    pot.Draw(
        20, 120, 250, 146,
        [&](float x, float y) {
            // The strip y = 126..140 intersected with the jar shrunk by 4 px, which leaves the
            // jar's outline showing at both ends of the band.
            return Cover(std::max(body(x, y) + 4.0f, std::fabs(y - 133.0f) - 7.0f));
        },
        [](float, float y) { return GoldTube((y - 133.0f) / 7.0f, -1.0f); });
    // Rim: a gold torus seen at an angle, with the dark mouth inside.
    const V2 rc{135, 42};
    // The rim's cross-section: which ellipse between mouth (s = 0) and outer edge (s = 1) passes
    // here.
    auto rimParam = [](V2 d) {
        // Bisection works because the ellipses nest: as m grows each one encloses the last. A
        // point outside ellipse m needs a larger m, so lo moves up. Ten halvings narrow the answer
        // to about 1/1000. For d = {113, 0} it settles near 0.5, the crest of the rim; points in
        // the mouth run to 0 and points beyond the rim to 1.
        float lo = 0, hi = 1;
        for (int i = 0; i < 10; ++i) {
            float m = (lo + hi) * 0.5f;
            V2 r{Lerp(102, 124, m), Lerp(17, 28, m)};
            V2 q = d - V2{0, Lerp(2, 0, m)};
            if (Length({q.x / r.x, q.y / r.y}) > 1.0f)
                lo = m;
            else
                hi = m;
        }
        return (lo + hi) * 0.5f;
    };
    pot.Draw(
        0, 10, w, 74,
        [&](float x, float y) {
            return Cover(SdEllipse(V2{x, y} - rc, {124, 28}));
        },
        [&](float x, float y) {
            V2 d = V2{x, y} - rc;
            float outer = SdEllipse(d, {124, 28});
            float mouth = SdEllipse(d - V2{0, 2}, {102, 17});
            // Darkest under the far lip and lighter toward the near side, which gives the mouth
            // its depth.
            Rgba in = Mix(Hex(0x1A0614), Hex(0x4A1436), Clamp01((d.y + 17.0f) / 34.0f));
            float t = rimParam(d) * 2.0f - 1.0f;
            // 0.8 on the far side of the rim, 0 level with its centre and -0.8 on the near side,
            // held constant beyond 20 px. The far rim is lit on its outer half and the near rim on
            // its inner half.
            float side = Clamp01(0.5f - d.y / 40.0f) * 1.6f - 0.8f;
            Rgba gold = GoldTube(t, side);
            gold = Mix(pal::kGoldInk, gold, Smooth(0.3f, 2.0f, -outer));
            // Cover(-mouth) is 0 inside the mouth and 1 on the rim, so it chooses between the dark
            // inside and the gold. The inner Mix adds a thin ink line where they meet.
            return Mix(in, Mix(pal::kGoldInk, gold, Smooth(0.5f, 2.0f, mouth)), Cover(-mouth));
        });
    // Goes straight onto c, not onto pot, so that it lies beneath the jar and does not become part
    // of the jar's silhouette when the drop shadow is made.
    c.Draw(
        [](float x, float y) {
            return CoverSoft(SdEllipse(V2{x, y} - V2{135, 166}, {100, 9}), 8.0f) * 0.5f;
        },
        [](float, float) { return Hex(0x2A0A1E); });
    c.ShadowOf(pot, 0, 4, 4, pal::kShadow);
    c.Over(pot);
    return c.ToImage(kFieldPpu);
}

// A round, fuzzy, friendly spider with big eyes.
pf::Image MakeSpider() {
    // MakeSpiderLevel starts from this picture and places its dots and crown at fixed pixels
    // around x = 54 and y = 16 to 38. If the size or the body's centre changes, those marks have
    // to move too.
    const int s = 108;
    Canvas c(s, s);
    const V2 o{54, 56};
    struct Leg {
        V2 hip, knee, foot;
    };
    static const Leg legs[4] = {{{14, -10}, {31, -28}, {45, -18}},
                                {{16, -3}, {38, -12}, {50, 0}},
                                {{16, 5}, {38, 8}, {48, 24}},
                                {{12, 13}, {30, 25}, {36, 42}}};
    auto legSdf = [&](V2 p) {
        // Folding x about the body's centre mirrors each leg, so the four listed on one side draw
        // eight. The listed points are offsets from o, and the widest foot reaches 52.8 px, just
        // inside the 54 px half width.
        V2 q{std::fabs(p.x - o.x), p.y - o.y};
        float d = 1e9f;
        for (const Leg& l : legs)
            d = std::min(d, std::min(SdSegment(q, l.hip, l.knee) - 3.4f,
                                     SdSegment(q, l.knee, l.foot) - 2.8f));
        return d;
    };
    Canvas body(s, s);
    body.Draw(
        [&](float x, float y) {
            return Cover(legSdf({x, y}));
        },
        [&](float x, float y) {
            float d = legSdf({x, y});
            return Mix(Hex(0x1E0A28), Hex(0x6A3A8A), Clamp01(-d / 3.0f) * 0.8f);
        });
    auto fuzz = [&](V2 p) {
        V2 d = p - o;
        float a = std::atan2(d.y, d.x);
        // The radius ripples between 25.9 and 28.1 px in 22 tufts. The count must be a whole
        // number, or the outline would show a jump on the left, where atan2 flips from pi to -pi.
        return Length(d) - (27.0f + 1.1f * std::sin(a * 22.0f));
    };
    const BallTones tones{Hex(0x241034), Hex(0x5A2C80), Hex(0xB488E0), Hex(0x8A5AC0),
                          Hex(0x140620)};
    body.Draw(
        [&](float x, float y) {
            return Cover(fuzz({x, y}));
        },
        [&](float x, float y) {
            // Shaded as a ball of radius 28, about the longest tuft, so that q stays within or
            // close to the unit circle.
            V2 q = (V2{x, y} - o) * (1.0f / 28.0f);
            Rgba col = ShadeSphere(q, tones, 28.0f);
            for (float side : {-1.0f, 1.0f}) {
                V2 e = V2{x, y} - (o + V2{side * 10.0f, -5.0f});
                float white = SdEllipse(e, {9.0f, 10.5f});
                // Layers go from back to front: a dark rim 1.2 px wider than the eye, the white,
                // the pupil, then the glint. Each covers part of the one before, so the order
                // matters.
                col = Mix(col, Hex(0x1A0820), Cover(white - 1.2f));
                // The lilac shade in the white is faint enough to survive Retint, which skips
                // pixels with a channel spread under 0.12: 0xD8D0EA spreads 26 / 255, about 0.10.
                // A stronger tint here would take on the level's colour.
                col = Mix(col, Mix(pal::kWhite, Hex(0xD8D0EA), Clamp01(e.y / 10.0f + 0.3f)),
                          Cover(white));
                // Pupils sit 1.5 px toward the nose and 2.5 px down. The glint below is not
                // mirrored with side, so both eyes catch the light from the same upper left.
                V2 pu = e - V2{-side * 1.5f, 2.5f};
                col = Mix(col, Hex(0x140614), Cover(Length(pu) - 5.2f));
                col = Mix(col, pal::kWhite, Cover(Length(pu - V2{-1.8f, -2.2f}) - 1.8f));
                float cheek =
                    CoverSoft(Length(V2{x, y} - (o + V2{side * 18.0f, 8.0f})) - 4.5f, 3.0f);
                col = Mix(col, Hex(0xFF7FB0), cheek * 0.6f);
            }
            V2 m = V2{x, y} - (o + V2{0, 7});
            // An arc of radius 6 and half thickness 1.3; the -m.y term removes the upper half of
            // the circle, leaving a smile.
            float smile = std::max(std::fabs(Length(m) - 6.0f) - 1.3f, -m.y);
            col = Mix(col, Hex(0x140614), Cover(smile));
            return col;
        });
    // Atop limits the shine to pixels that are already painted, so it cannot add a pale fringe
    // between the tufts or legs.
    body.Draw(
        [&](float x, float y) {
            return SphereShine((V2{x, y} - o) * (1.0f / 28.0f), 28.0f) * 0.5f;
        },
        [](float, float) { return pal::kWhite; }, Blend::Atop);
    c.ShadowOf(body, 0, 3, 3, pal::kShadow);
    c.Over(body);
    return c.ToImage(kFieldPpu);
}

// A butterfly in warm orange and pink with white dots.
pf::Image MakeButterfly() {
    const int s = 90;
    Canvas c(s, s);
    const V2 o{45, 47};
    struct Wing {
        V2 c, r;
        float a;
    };
    static const Wing wings[2] = {{{19, -11}, {19, 14}, -0.55f}, {{14, 12}, {12.5f, 10.5f}, 0.45f}};
    auto wingSdf = [&](V2 p, int i) {
        // Mirrors the wings about the body, so each entry of the table stands for a left and a
        // right wing.
        V2 q{std::fabs(p.x - o.x), p.y - o.y};
        return SdEllipse(Rotate(q - wings[i].c, wings[i].a), wings[i].r);
    };
    Canvas fly(s, s);
    // Lower wings first, so that the upper pair, index 0, overlaps them.
    for (int i = 1; i >= 0; --i) {
        fly.Draw(
            [&](float x, float y) {
                return Cover(wingSdf({x, y}, i));
            },
            [&](float x, float y) {
                float d = wingSdf({x, y}, i);
                // Sideways distance from the body, where 1 is 40 px. The upper wings reach full
                // pink at about 33 px, the lower ones at about 29.
                float out = std::fabs(x - o.x) / 40.0f;
                Rgba col = i == 0 ? Mix(Hex(0xFFC23A), Hex(0xFF4F8A), Clamp01(out * 1.2f))
                                  : Mix(Hex(0xFF9A3A), Hex(0xE8367A), Clamp01(out * 1.4f));
                // Darkens by up to 35% at the edge and fades out 6 px inside, which makes the wing
                // look slightly cupped.
                col = Darker(col, (1.0f - Smooth(0.0f, 6.0f, -d)) * 0.35f);
                V2 q{std::fabs(x - o.x), y - o.y};
                V2 dot = i == 0 ? V2{30, -16} : V2{20, 16};
                col = Mix(col, Hex(0xFFF6E8), Cover(Length(q - dot) - (i == 0 ? 3.6f : 2.6f)));
                if (i == 0) col = Mix(col, Hex(0xFFF6E8), Cover(Length(q - V2{22, -22}) - 2.2f));
                // The outline is mixed in after the dots so that a dot near the edge cannot break
                // it.
                return Mix(Hex(0x5A1A40), col, Smooth(0.4f, 2.2f, -d));
            });
    }
    auto bodySdf = [&](V2 p) {
        float b = SdSegment(p, o + V2{0, -12}, o + V2{0, 18}) - 3.6f;
        float head = Length(p - (o + V2{0, -16})) - 5.0f;
        float ant = 1e9f;
        for (float side : {-1.0f, 1.0f}) {
            V2 a = o + V2{side * 2.0f, -20}, m = o + V2{side * 6.0f, -30},
               e = o + V2{side * 13.0f, -35};
            // Each antenna is two thin segments that bend at m, with a small ball at the tip e.
            // The min joins them to the body and head as one shape.
            ant = std::min(ant, std::min(SdSegment(p, a, m), SdSegment(p, m, e)) - 1.1f);
            ant = std::min(ant, Length(p - e) - 2.6f);
        }
        return std::min(std::min(b, head), ant);
    };
    fly.Draw(
        [&](float x, float y) {
            return Cover(bodySdf({x, y}));
        },
        [&](float x, float y) {
            // A stripe repeats about every 5.7 px. Below it is multiplied by the depth inside the
            // body, so the stripes die out toward the edge and thin parts such as the antennae
            // stay nearly plain dark.
            float stripe = 0.5f + 0.5f * std::sin((y - o.y) * 1.1f);
            Rgba col = Mix(Hex(0x2A0E2E), Hex(0x5A2A5E), stripe * Clamp01(-bodySdf({x, y}) / 3.0f));
            return col;
        });
    // Eyes on the head.
    for (float side : {-1.0f, 1.0f}) {
        V2 e = o + V2{side * 2.2f, -16.5f};
        fly.Draw(
            e.x - 3, e.y - 3, e.x + 3, e.y + 3,
            [&](float x, float y) {
                return Cover(Length(V2{x, y} - e) - 1.3f);
            },
            [](float, float) { return pal::kWhite; });
    }
    c.ShadowOf(fly, 0, 3, 3, pal::kShadow);
    c.Over(fly);
    return c.ToImage(kFieldPpu);
}

namespace {

// A chubby gold star with outline, bevel and shine, r in px, centred at o.
void DrawGoldStar(Canvas& c, V2 o, float r) {
    auto sdf = [&](float x, float y) { return SdRoundStar(V2{x, y} - o, r, r * 0.14f, 5, 2.7f); };
    // Bevel, gloss and rounding scale with r so that stars of different sizes look alike. The
    // outline does too, down to a floor of 2 px: r = 38 gives 2.66, while anything under about
    // 28.6 would get the floor.
    const Gloss g{
        .top = Hex(0xFFF27A),
        .bottom = Hex(0xFFA21F),
        .outline = Hex(0x9A4A0C),
        .outlineW = std::max(2.0f, r * 0.07f),
        .bevel = r * 0.2f,
        .rimLight = 0.6f,
        .rimDark = 0.35f,
        .gloss = 0.45f,
        .glossInset = r * 0.12f,
        .glossEnd = 0.55f,
    };
    DrawGlossy(c, o.x - r, o.y - r, o.x + r, o.y + r, sdf, g);
}

}  // namespace

pf::Image MakeTargetStar() {
    const int s = 90;
    Canvas c(s, s);
    Canvas star(s, s);
    // The star's box leaves 6 to 8 px free on each side, which is the room the glow has to fade
    // in.
    DrawGoldStar(star, {45, 46}, 38);
    c.ShadowOf(star, 0, 0, 4, Hex(0xFFD84A, 0.8f));  // it flies, so it glows rather than casts
    c.Over(star);
    return c.ToImage(kFieldPpu);
}

pf::Image MakeStar(bool on) {
    const int s = 128;
    Canvas c(s, s);
    Canvas star(s, s);
    if (on) {
        // Same centre and radius as the empty slot below, so swapping the two pictures makes the
        // star fill its slot without a shift.
        DrawGoldStar(star, {64, 62}, 56);
    } else {
        auto sdf = [](float x, float y) {
            return SdRoundStar(V2{x, y} - V2{64, 62}, 56, 8, 5, 2.7f);
        };
        const Gloss g{
            .top = Hex(0x4A2A58),
            .bottom = Hex(0x6E4A7E),  // lighter low edge reads as a hollow slot
            .outline = Hex(0x2A1232),
            .outlineW = 4,
            .bevel = 10,
            .rimLight = -0.25f,  // flipped rim: lit at the bottom, inset not raised
            .rimDark = -0.3f,
            .gloss = 0.0f,
        };
        DrawGlossy(star, 8, 6, 120, 118, sdf, g);
    }
    c.ShadowOf(star, 0, 4, 4, pal::kShadow);
    c.Over(star);
    return c.ToImage(kUiPpu);
}

// Up arrow that points at a good shot: creamy gold with a warm glow.
pf::Image MakeHintArrow() {
    const int w = 81, h = 108;
    Canvas c(w, h);
    // Corners before the 3 px growth applied below, which rounds them and takes the arrow out to x
    // = 6..75 and y = 7..99. The box passed to DrawGlossy allows 2 px more.
    static const V2 arrow[7] = {{40.5f, 10}, {72, 50}, {54, 50}, {54, 96},
                                {27, 96},    {27, 50}, {9, 50}};
    auto sdf = [](float x, float y) { return SdPolygon(arrow, 7, V2{x, y}) - 3.0f; };
    Canvas a(w, h);
    const Gloss g{
        .top = Hex(0xFFFBE0),
        .bottom = Hex(0xFFC23A),
        .outline = Hex(0xB8541A),
        .outlineW = 3.5f,
        .bevel = 6,
        .gloss = 0.4f,
        .glossInset = 4,
    };
    DrawGlossy(a, 4, 5, 77, 101, sdf, g);
    // No offset, so the blurred copy spreads evenly around the arrow as a glow instead of falling
    // below it.
    c.ShadowOf(a, 0, 0, 4, Hex(0xFFE08A, 0.9f));
    c.Over(a);
    return c.ToImage(kFieldPpu);
}

// Aim guide dot: white, tinted by the game; a solid core with a faint halo.
pf::Image MakeDot() {
    const int s = 32;
    Canvas c(s, s);
    c.Draw(
        [](float x, float y) {
            float r = Length(V2{x - 16, y - 16});
            // The larger of core and halo, not their sum, so coverage never passes 1 where they
            // overlap. The halo ends at 15.5 px, before the picture's edge at 16, so the dot shows
            // no square border.
            return std::max(Cover(r - 10.5f), (1.0f - Smooth(8.0f, 15.5f, r)) * 0.35f);
        },
        [](float, float) { return pal::kWhite; });
    // Makes the 32 px picture 0.15 units wide whatever s is.
    return c.ToImage(s / 0.15f);
}

pf::Image MakeCell() {
    pf::Image img(1, 1);  // cells are invisible; one clear pixel the size of a cell
    // At 1 / 0.67 pixels per unit, the single pixel is 0.67 units wide and high.
    img.pixelsPerUnit = 1.0f / 0.67f;
    return img;
}

// Dusk behind the field: plum to warm rose, a soft glow and a few quiet bokeh discs.
pf::Image MakeBackground() {
    const int w = 720, h = 1278;
    Canvas c(w, h);
    static const Stop sky[] = {{0.0f, Hex(0x2E1E4A)},
                               {0.45f, Hex(0x5A2E62)},
                               {0.8f, Hex(0x94426C)},
                               {1.0f, Hex(0xB85A6C)}};
    c.Draw([](float, float) { return 1.0f; },
           [&](float x, float y) {
               Rgba col = Ramp(sky, y / h);
               // A bell-shaped glow centred at (360, 520). It falls to 1/e at 420 px sideways or
               // 560 px up or down and adds at most 22% of the rose colour.
               float glow = std::exp(-Dot(V2{(x - 360) / 420.0f, (y - 520) / 560.0f},
                                          V2{(x - 360) / 420.0f, (y - 520) / 560.0f}));
               col = Mix(col, Hex(0xE58AA0), glow * 0.22f);
               float vx = (x - 360) / 360.0f;
               // Darkens with the square of the distance from the middle: 5.5% halfway to a side,
               // 22% at the edge.
               col = Darker(col, vx * vx * 0.22f);
               return col;
           });
    // A fixed seed gives the same picture on each run. The draws below share one sequence, so
    // adding, removing or reordering one changes the discs and specks that come after it.
    Rng rng(2024);
    static const Rgba tints[4] = {Hex(0xFFC8A8), Hex(0xFF9CC4), Hex(0xFFE29A), Hex(0xD0A8FF)};
    for (int i = 0; i < 34; ++i) {
        // Braces make the two draws run left to right; in a call with parentheses their order
        // would be unspecified.
        V2 p{rng.Range(-40, w + 40), rng.Range(0, h)};
        float r = rng.Range(14, 80);
        // Discs at the top get 55% of their strength, rising to full strength at the bottom.
        float alpha = rng.Range(0.04f, 0.10f) * (0.55f + 0.45f * p.y / h);
        Rgba tint = tints[rng.Next() % 4];
        float soft = rng.Range(1.5f, 7.0f);
        bool ring = rng.Unit() < 0.5f;
        c.Draw(
            p.x - r - 8, p.y - r - 8, p.x + r + 8, p.y + r + 8,
            [&](float x, float y) {
                float d = Length(V2{x, y} - p) - r;
                float disc = CoverSoft(d, soft);
                // About half of the discs get a brighter ring centred 2 px inside the edge. Even
                // there the total stays near 2.9 times alpha, under 0.3, so the discs remain
                // quiet.
                float rim = ring ? CoverSoft(std::fabs(d + 2.0f) - 1.5f, 2.0f) * 0.8f : 0.0f;
                return (disc * 0.8f + rim) * alpha * 1.8f;
            },
            [&](float, float) { return tint; });
    }
    for (int i = 0; i < 50; ++i) {
        V2 p{rng.Range(0, w), rng.Range(0, h)};
        float r = rng.Range(1.2f, 2.8f);
        float alpha = rng.Range(0.15f, 0.4f);
        // The 8 px margin is enough for the widest speck, which fades to nothing at 2.8 * 2.5 = 7
        // px.
        c.Draw(
            p.x - 8, p.y - 8, p.x + 8, p.y + 8,
            [&](float x, float y) {
                return (1.0f - Smooth(0.0f, r * 2.5f, Length(V2{x, y} - p))) * alpha;
            },
            [](float, float) { return Hex(0xFFF0D8); });
    }
    return c.ToImage(w / 8.0f);
}

// Takes and returns units, not pixels, with 0 on the centre line. One swing takes 7.1 units: y = 0
// gives 0, y = 1.775 gives the full 1.9, and y = 14.2 is back at 0.
float MapPathX(float y) {
    // Two full swings per picture height, so the map tiles top to bottom.
    return 1.9f * std::sin(2.0f * kPi * 2.0f * y / 14.2f);
}

// Level map: a sunny meadow with a sandy path winding up; tiles vertically.
pf::Image MakeMapBackground() {
    // 1278 px at 90 px per unit is 14.2 units, the height MapPathX divides by. These must change
    // together, or the path will break where two pictures meet.
    const int w = 720, h = 1278;
    const float ppu = w / 8.0f;
    Canvas c(w, h);
    // Turns a pixel row into units counted upward from the middle of the picture, then the result
    // back into pixels. Row 639 gives x = 360, and the path swings 171 px to either side of that.
    auto pathX = [&](float y) { return w * 0.5f + MapPathX((h * 0.5f - y) / ppu) * ppu; };
    // The path's centre and slope depend on the row only: work them out once a row.
    std::vector<float> rowX(h), rowScale(h);
    for (int y = 0; y < h; ++y) {
        float fy = y + 0.5f;
        // Where the path runs at a slant, the sideways distance overstates the true one. Dividing
        // by sqrt(1 + slope^2) corrects for that and keeps the path evenly wide. At the steepest
        // point the slope is about 1.68 and the factor about 0.51.
        float slope = (pathX(fy + 1.0f) - pathX(fy - 1.0f)) * 0.5f;
        rowX[y] = pathX(fy);
        rowScale[y] = 1.0f / std::sqrt(1.0f + slope * slope);
    }
    auto pathDist = [&](float x, float y) {
        int row = static_cast<int>(y);
        // Wraps rows outside the picture to the other end, as the tiled path does. The second
        // modulo is needed because % keeps the sign in C++: -5 becomes 1273, and 1280 becomes 2.
        // It also keeps y == h from reading past the tables.
        row = ((row % h) + h) % h;
        return std::fabs(x - rowX[row]) * rowScale[row];
    };
    const float halfWidth = 46.0f;
    c.Draw([](float, float) { return 1.0f; },
           [&](float x, float y) {
               float d = pathDist(x, y);
               Rgba grass, col;
               // Grass is worked out only beyond 45 px. Past 47.5 it is returned alone, at 45 or
               // less only sand is, and the strip between mixes both. So grass is set whenever it
               // is read, and most pixels skip the noise they do not need.
               if (d > halfWidth - 1.0f) {
                   // The picture's height divided by 127.8 is 10, the vertical period passed last.
                   // The blades (6.39 and 200) and pebbles (5.112 and 250) are paired the same
                   // way, so all three layers tile from top to bottom.
                   float n = Fbm(x / 120.0f, y / 127.8f, 19u, 2, 0, 10);
                   grass = Mix(Hex(0x5E9E3E), Hex(0x94C95A), n);
                   float blades = ValueNoise(x / 9.0f, y / 6.39f, 23u, 0, 200);
                   grass = Lighter(grass, (blades - 0.5f) * 0.10f);
                   // A darker halo of trodden grass along the path.
                   grass = Darker(grass, (1.0f - Smooth(halfWidth, halfWidth + 22.0f, d)) * 0.22f);
                   if (d > halfWidth + 1.5f) return grass;
               }
               float pebble = ValueNoise(x / 5.0f, y / 5.112f, 29u, 0, 250);
               Rgba sand =
                   Mix(Hex(0xF8E6B8), Hex(0xE9C98C), Smooth(halfWidth - 22.0f, halfWidth, d));
               sand = Darker(sand, Smooth(0.58f, 0.9f, pebble) * 0.08f);
               col = Mix(sand, Hex(0xB98A52), Smooth(halfWidth - 4.0f, halfWidth - 1.5f, d));
               if (d <= halfWidth - 1.0f) return col;
               // Starts at full sand and ends at full grass inside the strip, so neither early
               // return leaves a visible edge.
               return Mix(col, grass, Smooth(halfWidth - 0.5f, halfWidth + 1.5f, d));
           });
    Rng rng(77);
    // Bushes and flowers well clear of the path; those near an edge are drawn on both ends.
    for (int i = 0; i < 22; ++i) {
        float y = rng.Range(0, h), x = rng.Range(20, w - 20);
        float r = rng.Range(18, 34);
        // The side lobes reach 1.5 r, so a bush of r = 34, kept at least 108 px from the path's
        // centre, leaves roughly 11 px of grass beside the sand. All three draws come before this
        // test, so changing the clearance does not move the other bushes.
        if (pathDist(x, y) < halfWidth + r + 28) continue;
        // Tries a copy one picture higher and one lower. A bush of r = 20 at y = 1270 is drawn
        // again at y = -8, which supplies the part cut off at the bottom; copies that lie wholly
        // outside are skipped.
        for (float wrap : {-static_cast<float>(h), 0.0f, static_cast<float>(h)}) {
            V2 o{x, y + wrap};
            if (o.y + r * 2 < 0 || o.y - r * 2 > h) continue;
            auto bush = [&](V2 p) {
                float d = Length(p - o) - r;
                d = SmoothUnion(d, Length(p - (o + V2{-r * 0.8f, r * 0.3f})) - r * 0.7f, 6.0f);
                return SmoothUnion(d, Length(p - (o + V2{r * 0.8f, r * 0.35f})) - r * 0.65f, 6.0f);
            };
            // The ground shadow has to come before the leaves, which cover its upper part.
            c.Draw(
                o.x - r * 2.2f, o.y - r * 1.3f, o.x + r * 2.2f, o.y + r * 1.8f,
                [&](float px, float py) {
                    return CoverSoft(
                               SdEllipse(V2{px, py} - (o + V2{0, r * 0.9f}), {r * 1.9f, r * 0.5f}),
                               6.0f) *
                           0.3f;
                },
                [](float, float) { return Hex(0x1E3A14); });
            c.Draw(
                o.x - r * 2, o.y - r * 1.3f, o.x + r * 2, o.y + r * 1.5f,
                [&](float px, float py) {
                    return Cover(bush({px, py}));
                },
                [&](float px, float py) {
                    float d = bush({px, py});
                    // Brightest at the top and somewhat brighter on the left: straight up at
                    // distance r gives 1, straight down gives 0, and r to the left adds 0.2.
                    float lit = Clamp01(0.5f - (py - o.y) / (r * 2.0f) - (px - o.x) / (r * 5.0f));
                    Rgba col = Mix(Hex(0x2F6A24), Hex(0x7CC04A), lit);
                    return Mix(Hex(0x1E4416), col, Smooth(0.3f, 2.5f, -d));
                });
        }
    }
    static const Rgba petals[3] = {Hex(0xFFF4F8), Hex(0xFF9AC0), Hex(0xFFE04A)};
    for (int i = 0; i < 70; ++i) {
        float y = rng.Range(0, h), x = rng.Range(8, w - 8);
        // Drawn before the path test, so a rejected flower uses up as many random numbers as one
        // that is kept.
        Rgba pc = petals[rng.Next() % 3];
        if (pathDist(x, y) < halfWidth + 16) continue;
        for (float wrap : {-static_cast<float>(h), 0.0f, static_cast<float>(h)}) {
            V2 o{x, y + wrap};
            if (o.y < -10 || o.y > h + 10) continue;
            c.Draw(
                o.x - 8, o.y - 8, o.x + 8, o.y + 8,
                [&](float px, float py) {
                    V2 q = V2{px, py} - o;
                    float a = std::atan2(q.y, q.x);
                    // Five petals: the radius swings between 1.6 and 4.8 px as the angle goes
                    // round. The 10 px margin above is therefore enough to keep any flower that
                    // touches the picture.
                    return Cover(Length(q) - (3.2f + 1.6f * std::cos(a * 5.0f)));
                },
                [&](float px, float py) {
                    float r = Length(V2{px, py} - o);
                    return Mix(Hex(0xFFB020), pc, Smooth(1.2f, 2.2f, r));
                });
        }
    }
    return c.ToImage(ppu);
}

// Round map button: a gold ring around a glossy coral disc (the number goes on top); the locked
// one is lilac stone with a padlock.
pf::Image MakeLevelButton(bool locked) {
    const int s = 162;
    Canvas c(s, s);
    // Set 4 px above the middle. The ring ends at y = 149, leaving 13 px below it for the shadow.
    const V2 o{81, 77};
    Canvas b(s, s);
    auto ring = [&](float x, float y) { return Length(V2{x, y} - o) - 72.0f; };
    b.Draw(
        0, 0, s, s, [&](float x, float y) { return Cover(ring(x, y)); },
        [&](float x, float y) {
            V2 d = V2{x, y} - o;
            float r = Length(d);
            // Runs from -1 at r = 58 to 1 at r = 72. The shape being filled is a whole disc, so t
            // reaches about -9 at the centre; the gold branch clamps it, and the inner disc of
            // radius 60 then covers that area and the ring's inner 2 px.
            float t = (r - 65.0f) / 7.0f;
            float side = -(d.x * 0.5f + d.y * 0.85f) / std::max(r, 1e-3f);
            Rgba col =
                locked ? Mix(Hex(0x6A6478), Hex(0xC8C2D4), Clamp01(0.5f + side * t * 0.5f + 0.2f))
                       : GoldTube(Clamp01(std::fabs(t)) * (t < 0 ? -1.0f : 1.0f), side);
            return Mix(locked ? Hex(0x3A3448) : pal::kGoldInk, col,
                       Smooth(0.4f, 2.2f, -ring(x, y)));
        });
    auto disc = [&](float x, float y) { return Length(V2{x, y} - o) - 60.0f; };
    const Gloss g{
        .top = locked ? Hex(0xA89CB8) : Hex(0xFF9A6A),
        .bottom = locked ? Hex(0x5E5470) : Hex(0xD8345A),
        .outline = locked ? Hex(0x3A3448) : Hex(0x8A1E3A),
        .outlineW = 3,
        .bevel = 10,
        .gloss = 0.4f,
        .glossInset = 6,
        .glossEnd = 0.5f,
    };
    DrawGlossy(b, o.x - 60, o.y - 60, o.x + 60, o.y + 60, disc, g);
    if (locked) {
        auto lock = [&](float x, float y) {
            V2 p = V2{x, y} - o;
            float bodyD = SdBox(p - V2{0, 12}, {24, 19}, 6);
            // The shackle is a ring of radius 15 cut off below y = 2, joined to two short upright
            // posts at x = -15 and 15. Their lower ends lie inside the lock's body, which starts
            // at y = -7, so the parts merge without a gap.
            float shackle = std::max(std::fabs(Length(p - V2{0, -6}) - 15.0f) - 4.5f, p.y - 2.0f);
            shackle = std::min(
                shackle, std::max(std::fabs(std::fabs(p.x) - 15.0f) - 4.5f, std::fabs(p.y) - 4.0f));
            return std::min(bodyD, shackle);
        };
        const Gloss lg{
            .top = Hex(0xFFF0B0),
            .bottom = Hex(0xE8A42C),
            .outline = Hex(0x6A3A10),
            .outlineW = 3,
            .bevel = 5,
            .gloss = 0.3f,
        };
        Canvas l(s, s);
        DrawGlossy(l, o.x - 30, o.y - 30, o.x + 30, o.y + 32, lock, lg);
        l.Draw(
            [&](float x, float y) {
                V2 p = V2{x, y} - o - V2{0, 10};
                // The keyhole: a round hole with a 4 px wide slot running down from its centre.
                return Cover(std::min(Length(p) - 4.5f, SdBox(p - V2{0, 6}, {2, 6})));
            },
            [](float, float) { return Hex(0x6A3A10); });
        // Cast onto b, so the padlock throws its shadow on the disc. The button's own shadow is
        // made from b afterwards, once everything is on it.
        b.ShadowOf(l, 0, 3, 3, pal::kShadow);
        b.Over(l);
    }
    c.ShadowOf(b, 0, 5, 4, pal::kShadow);
    c.Over(b);
    return c.ToImage(kFieldPpu);
}

}  // namespace popfield::art
