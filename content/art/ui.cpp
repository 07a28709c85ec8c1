// Popup panel, buttons, HUD strip, icons, boost badges and the star bar; one pixel is one
// reference pixel of the 720x1280 layout.
#include "content/art/pictures.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

namespace {

// Distance to a thick polyline (glyph strokes).
float SdStroke(V2 p, const V2* pts, int n, float halfWidth) {
    // The result is the smallest distance to any single segment, less halfWidth, which gives the
    // line round ends and joints. With fewer than two points the loop does not run and the huge
    // start value leaves every pixel outside.
    float d = 1e9f;
    for (int i = 0; i + 1 < n; ++i) d = std::min(d, SdSegment(p, pts[i], pts[i + 1]));
    return d - halfWidth;
}

// Heart of height about 1.07 and width 1.2, tip at the origin, pointing down (y up inside).
float SdHeart(V2 p) {
    // The heart is symmetric, so folding x to its absolute value lets one half serve for both.
    p.x = std::fabs(p.x);
    // Above the line x + y = 1 the nearest edge is the round lobe. Its radius, a quarter of the
    // square root of 2, makes the circle pass through the notch at (0, 1) and the point (0.5,
    // 0.5), where the straight side begins.
    if (p.y + p.x > 1.0f) return Length(p - V2{0.25f, 0.75f}) - 0.35355f;
    V2 a = p - V2{0.0f, 1.0f};
    // Below that line the nearest edge is either the notch point or the diagonal side x = y. m
    // projects p onto the diagonal and stops at the tip. For p = (0, 0.5), m is 0.25 and the
    // result is about -0.354, negative because p lies on the inner side.
    float m = 0.5f * std::max(p.x + p.y, 0.0f);
    V2 b = p - V2{m, m};
    return std::sqrt(std::min(Dot(a, a), Dot(b, b))) * (p.x - p.y < 0 ? -1.0f : 1.0f);
}

// White glyph with a dark outline, as drawn on round buttons.
Gloss GlyphStyle() {
    // Returned by value, so a caller can change the outline of its own copy, as the close button,
    // the moves streaks and the plus do, without touching the other glyphs.
    return Gloss{
        .top = pal::kWhite,
        .bottom = Hex(0xF0E2D8),
        .outline = pal::kInk,
        .outlineW = 4.5f,
        .bevel = 5,
        .rimLight = 0.0f,
        .rimDark = 0.2f,
        .gloss = 0.0f,
    };
}

// A white glyph whose outline sits outside the shape, so thin strokes stay white.
template <class Sdf>
void DrawGlyph(Canvas& c, Sdf&& sdf, Gloss g = GlyphStyle()) {
    // Subtracting the outline width grows the shape by just the ring the outline takes up. A
    // change to g.outlineW therefore also changes how far the glyph reaches, so leave that much
    // room inside the canvas.
    const float grow = g.outlineW;
    DrawGlossy(
        c, 0, 0, static_cast<float>(c.w()), static_cast<float>(c.h()),
        [&](float x, float y) { return sdf(x, y) - grow; }, g);
}

// Pushable candy button: a darker lip under a glossy face, with a soft shadow.
template <class Sdf>
void DrawPushButton(Canvas& c, float x0, float y0, float x1, float y1, Sdf&& face, Rgba top,
                    Rgba bottom, Rgba lip, Rgba ink, float lipDepth) {
    // The lip is the face's own shape moved down by lipDepth and painted first; the glossy face
    // then covers all of it but the crescent at the bottom. The box is two pixels wider on each
    // side and reaches below y1 by lipDepth + 2, so the moved shape is not cut off.
    WithShadow(c, 0, 4, 4, pal::kShadow, [&](Canvas& l) {
        l.Draw(
            x0 - 2, y0, x1 + 2, y1 + lipDepth + 2,
            [&](float x, float y) { return Cover(face(x, y - lipDepth)); },
            [&](float x, float y) {
                // Distances are negative inside a shape, so -d is the depth from the edge. The rim
                // stays ink for the first half pixel and has turned into the lip colour 3.5 pixels
                // in; other fills here draw their outlines the same way.
                float d = face(x, y - lipDepth);
                return Mix(ink, lip, Smooth(0.5f, 3.5f, -d));
            });
        const Gloss g{
            .top = top,
            .bottom = bottom,
            .outline = ink,
            .outlineW = 3.5f,
            .bevel = 8,
            .gloss = 0.55f,
            .glossInset = 5,
            .glossEnd = 0.48f,
        };
        DrawGlossy(l, x0, y0, x1, y1, face, g);
    });
}

}  // namespace

// Popup panel: cream card with a brown frame, an inset well and a coral ribbon header.
pf::Image MakePanel() {
    // The parts are painted from back to front in one layer: card, well, ribbon tails, folds,
    // band, stitching. The order matters, because the band has to hide the inner ends of the tails
    // and the upper part of the folds.
    const int w = 600, h = 700;
    Canvas c(w, h);
    WithShadow(c, 0, 8, 8, pal::kShadow, [&](Canvas& l) {
        // The second argument of SdBox is half the size, so the card covers x 22 to 578 and y 72
        // to 672, the same box that is handed to DrawGlossy. Move both together. The rows above
        // are left for the ribbon and those below for the shadow.
        auto body = [](float x, float y) { return SdBox(V2{x, y} - V2{300, 372}, {278, 300}, 46); };
        const Gloss g{
            .top = Hex(0xFFF9EC),
            .bottom = Hex(0xF5D8AC),
            .outline = Hex(0x6E3424),
            .outlineW = 6,
            .bevel = 14,
            .rimLight = 0.6f,
            .rimDark = 0.25f,
            .gloss = 0.0f,
        };
        DrawGlossy(l, 22, 72, 578, 672, body, g);
        // Inset well for the popup's content: a touch darker with an inner shade at its top.
        auto well = [](float x, float y) { return SdBox(V2{x, y} - V2{300, 408}, {236, 226}, 30); };
        // The well spans x 64 to 536 and y 182 to 634; the drawn box is four pixels larger on each
        // side, so the softened edge is not cut.
        l.Draw(
            60, 178, 540, 638, [&](float x, float y) { return Cover(well(x, y)); },
            [&](float x, float y) {
                float d = well(x, y);
                Rgba col = Mix(Hex(0xF6E0BC), Hex(0xFCEED6), Clamp01((y - 182) / 440.0f));
                // The change of distance along y tells which edge is near: about -1 at the top, 0
                // at the sides and +1 at the bottom. With edge at 1, the top is darkened by the
                // full 0.22, the sides by 0.2 * 0.22 = 0.044, and the bottom is lightened by 0.5,
                // which makes the well look pressed in.
                float gy = (well(x, y + 1) - well(x, y - 1)) * 0.5f;
                // Full at the well's border and gone 16 pixels inside, so the shading hugs the
                // edge and leaves the middle to the plain gradient.
                float edge = 1.0f - Smooth(0.0f, 16.0f, -d);
                col = Darker(col, edge * Clamp01(-gy * 0.9f + 0.2f) * 0.22f);
                col = Lighter(col, edge * Clamp01(gy) * 0.5f);
                return Mix(Hex(0xC89A6A), col, Smooth(0.5f, 2.0f, -d));
            });
        // Ribbon tails, folded behind the band, with swallowtail notches.
        for (float side : {-1.0f, 1.0f}) {
            // One outline serves both tails, mirrored about x = 300. On the left the inner end is
            // at x = 68, the outer corners are at 4 and the notch reaches in to 30. The band
            // starts at 42, so it overlaps the tail by 26 pixels.
            V2 tail[5] = {{300 + side * 232, 62},
                          {300 + side * 296, 62},
                          {300 + side * 270, 100},
                          {300 + side * 296, 138},
                          {300 + side * 232, 138}};
            // Mirroring turns the order of the corners around; reversing the list gives both tails
            // the same winding.
            if (side > 0) std::reverse(tail, tail + 5);
            // Taking 3 off the distance grows the polygon by three pixels and rounds its corners.
            // The left tail then reaches x = 1, just inside the picture.
            auto sdf = [&](float x, float y) { return SdPolygon(tail, 5, V2{x, y}) - 3.0f; };
            const Gloss t{
                .top = Hex(0xD8404A),
                .bottom = Hex(0x8E1E34),
                .outline = Hex(0x5A0E1E),
                .outlineW = 4,
                .bevel = 6,
                .gloss = 0.15f,
            };
            DrawGlossy(l, side < 0 ? 0 : 526, 56, side < 0 ? 74 : 600, 144, sdf, t);
            // A dark triangle under each end of the band, where the ribbon turns back toward the
            // tail. The band ends at y = 120 and is painted later, so what remains in view is the
            // part from there down to 138.
            V2 fold[3] = {
                {300 + side * 232, 112}, {300 + side * 258, 138}, {300 + side * 232, 138}};
            if (side > 0) std::reverse(fold, fold + 3);
            l.Draw(
                0, 100, w, 144,
                [&](float x, float y) {
                    return Cover(SdPolygon(fold, 3, V2{x, y}));
                },
                [](float, float) { return Hex(0x5A0E1E); });
        }
        // Covers y 24 to 120, while the tails run from about 59 to 141, so they show below the
        // band as well as beside it.
        auto band = [](float x, float y) { return SdBox(V2{x, y} - V2{300, 72}, {258, 48}, 16); };
        const Gloss r{
            .top = Hex(0xFF8A6A),
            .bottom = Hex(0xD8344A),
            .outline = Hex(0x6A1022),
            .outlineW = 5,
            .bevel = 10,
            .gloss = 0.5f,
            .glossInset = 8,
            .glossEnd = 0.5f,
        };
        DrawGlossy(l, 42, 24, 558, 120, band, r);
        // Stitching just inside the band's edge.
        l.Draw(
            52, 30, 548, 116,
            [&](float x, float y) {
                // Adding 10 moves the zero line ten pixels inside the band's edge, and the
                // absolute value less 1.3 turns it into a thread 2.6 pixels wide that follows the
                // rounded corners.
                float d = band(x, y) + 10.0f;
                float dash =
                    std::fmod(x + y * 0.0f, 16.0f) < 9.0f || std::fabs(y - 72) < 40 ? 1.0f : 0.0f;
                return Cover(std::fabs(d) - 1.3f) * dash * 0.5f;
            },
            [](float, float) { return Hex(0xFFE0C8); });
    });
    return c.ToImage(kUiPpu);
}

pf::Image MakeButton(ButtonColor color) {
    const int w = 280, h = 100;
    Canvas c(w, h);
    // Face top, face bottom, lip and ink. The switch has no default branch, so a new ButtonColor
    // needs a case that sets all four.
    Rgba top, bottom, lip, ink;
    switch (color) {
        case ButtonColor::Green:
            top = Hex(0x9CEB52), bottom = Hex(0x34A42E), lip = Hex(0x1F7424), ink = Hex(0x124A16);
            break;
        case ButtonColor::Blue:
            top = Hex(0x7AD2FF), bottom = Hex(0x2472DC), lip = Hex(0x1A4EA0), ink = Hex(0x0F2E66);
            break;
        case ButtonColor::Red:
            top = Hex(0xFF9A7A), bottom = Hex(0xDE3440), lip = Hex(0xA01E2C), ink = Hex(0x5E0E18);
            break;
    }
    // With the corner radius equal to half the height the ends become half circles. The face spans
    // x 8 to 272 and y 6 to 82 as passed on below; the lip goes down to 89 and leaves 11 rows for
    // the shadow.
    auto face = [](float x, float y) { return SdBox(V2{x, y} - V2{140, 44}, {132, 38}, 38); };
    DrawPushButton(c, 8, 6, 272, 82, face, top, bottom, lip, ink, 7);
    return c.ToImage(kUiPpu);
}

pf::Image MakeRoundButton() {
    const int s = 96;
    Canvas c(s, s);
    // The centre sits four pixels above the middle of the picture to make room below: the face
    // ends at y = 84, the lip at 89, and the shadow takes the rest.
    auto face = [](float x, float y) { return Length(V2{x, y} - V2{48, 44}) - 40.0f; };
    DrawPushButton(c, 8, 4, 88, 84, face, Hex(0xFFD060), Hex(0xF0741E), Hex(0xB8481A),
                   Hex(0x6A2410), 5);
    return c.ToImage(kUiPpu);
}

pf::Image MakeClose() {
    const int s = 80;
    Canvas c(s, s);
    auto face = [](float x, float y) { return Length(V2{x, y} - V2{40, 37}) - 33.0f; };
    DrawPushButton(c, 7, 4, 73, 70, face, Hex(0xFF9A7A), Hex(0xDE3440), Hex(0xA01E2C),
                   Hex(0x5E0E18), 4);
    WithShadow(c, 0, 2, 1, WithAlpha(Hex(0x5E0E18), 0.6f), [&](Canvas& l) {
        // Two crossed bars turned by an eighth of a turn. Both share the disc's centre, so a
        // change to the disc must move the cross too. The bars' corner radius equals their half
        // thickness, which rounds the ends.
        auto x = [](float px, float py) {
            V2 p = V2{px, py} - V2{40, 37};
            V2 a = Rotate(p, kPi / 4);
            return std::min(SdBox(a, {16, 4.5f}, 4.5f), SdBox(a, {4.5f, 16}, 4.5f));
        };
        Gloss g = GlyphStyle();
        // Practically removes the outline; the dark red shadow around the cross sets it off from
        // the disc instead.
        g.outlineW = 0.01f;
        DrawGlossy(l, 16, 13, 64, 61, x, g);
    });
    return c.ToImage(kUiPpu);
}

// HUD strip across the top of the screen: berry lacquer with a gold trim along its lower edge.
pf::Image MakeHudBar() {
    const int w = 720, h = 140;
    Canvas c(w, h);
    WithShadow(c, 0, 6, 6, pal::kShadow, [&](Canvas& l) {
        // The box runs past the picture on the left, right and top, from x -60 to 780 and from y
        // -80, so no softened edge or corner shows there. Its one visible edge is at y = 120, and
        // the gold trim, y 107 to 121, is painted over it.
        auto body = [](float x, float y) { return SdBox(V2{x, y} - V2{360, 20}, {420, 100}, 0); };
        l.Draw(
            0, 0, w, 124, [&](float x, float y) { return Cover(body(x, y)); },
            [&](float x, float y) {
                Rgba col = Mix(Hex(0x8E2E7A), Hex(0x4E1A5C), Clamp01(y / 120.0f));
                // Soft diagonal candy stripes keep the strip from looking flat.
                float stripe = 0.5f + 0.5f * std::sin((x + y) * (2 * kPi / 60.0f));
                // The wave depends on x + y, so the stripes run diagonally and repeat every 60
                // pixels along either axis. It swings between 0 and 1, which brightens the strip
                // by at most 5 percent.
                col = Lighter(col, stripe * 0.05f);
                col = Lighter(col, (1.0f - Smooth(0.0f, 30.0f, y)) * 0.12f);
                return col;
            });
        l.Draw(
            0, 104, w, 126, [](float, float y) { return Cover(std::fabs(y - 114.0f) - 7.0f); },
            [](float, float y) {
                // Shades the trim as a round bar: t runs from -1 at its top to 1 at its bottom and
                // z is the height of the bar's surface there. At the middle the ramp is read at
                // 0.2 + 0.8 * 0.75 = 0.8, its bright gold; at the bottom the value falls below 0
                // and is clamped to the darkest brown.
                float t = (y - 114.0f) / 7.0f;
                float z = std::sqrt(std::max(0.0f, 1 - t * t));
                static const Stop ramp[] = {{0.0f, Hex(0x8A4A12)},
                                            {0.5f, Hex(0xE39A24)},
                                            {0.8f, Hex(0xFFD24A)},
                                            {1.0f, Hex(0xFFF6B8)}};
                Rgba col = Ramp(ramp, Clamp01(0.2f + 0.8f * (z * 0.75f - t * 0.4f)));
                return Mix(Hex(0x6A3410), col, Smooth(0.2f, 1.5f, 7.0f - std::fabs(y - 114.0f)));
            });
    });
    return c.ToImage(kUiPpu);
}

namespace {

void DrawHeart(Canvas& l, V2 o, float s) {
    // o is the tip of the heart and s its scale. Picture y grows downward while the heart's grows
    // upward, hence o.y - y. Multiplying the result by s brings the distance back to pixels, so
    // the outline and bevel keep their widths at any size.
    auto sdf = [&](float x, float y) { return SdHeart(V2{(x - o.x) / s, (o.y - y) / s}) * s; };
    const Gloss g{
        .top = Hex(0xFF7A8A),
        .bottom = Hex(0xD41E3C),
        .outline = Hex(0x6A0A1E),
        .outlineW = 4,
        .bevel = 9,
        .gloss = 0.55f,
        .glossInset = 5,
        .glossEnd = 0.55f,
    };
    DrawGlossy(l, o.x - s * 0.7f, o.y - s * 1.1f, o.x + s * 0.7f, o.y + 2, sdf, g);
}

void DrawGem(Canvas& l) {
    static const V2 gem[5] = {{28, 18}, {68, 18}, {88, 40}, {48, 86}, {8, 40}};
    // The outline of the cut stone: a flat top at y = 18, the widest corners at y = 40 and the tip
    // at y = 86, grown and rounded by two pixels.
    auto sdf = [](float x, float y) { return SdPolygon(gem, 5, V2{x, y}) - 2.0f; };
    l.Draw(
        0, 10, 96, 92, [&](float x, float y) { return Cover(sdf(x, y)); },
        [&](float x, float y) {
            float d = sdf(x, y);
            // Facets: a table on top, the crown band, pavilion wedges meeting at the tip.
            Rgba col;
            if (y < 40) {
                bool table = x > 36 + (y - 18) * 0.0f && x < 60 && y < 40;
                float side = x < 48 ? 0.0f : 1.0f;
                col = table ? Hex(0xB8F4FF) : (side < 1 ? Hex(0x7ADCFF) : Hex(0x3AA8EE));
                if (!table && (x < 28 || x > 68)) col = x < 48 ? Hex(0x9AE8FF) : Hex(0x2A8ADC);
            } else {
                // u is constant along straight lines through the tip at (48, 86), so the wedge
                // borders meet there. At y = 40 the border u = 0.55 lies at x = 48 + 0.55 * 46,
                // about 73. The lower limit of 1 keeps the divisor from reaching zero at the tip's
                // row and below.
                float u = (x - 48) / std::max(1.0f, (86 - y));  // fan toward the tip
                col = u < -0.55f  ? Hex(0x5AC4F8)
                      : u < 0     ? Hex(0x2E9AEA)
                      : u < 0.55f ? Hex(0x1E78D0)
                                  : Hex(0x155CB0);
            }
            // A faint glow around the widest row: about 0.067 at y = 40, fading to nothing 40
            // pixels away.
            col = Lighter(col, Clamp01((40 - std::fabs(y - 40)) / 60.0f) * 0.1f);
            return Mix(Hex(0x0E2E6A), col, Smooth(0.5f, 3.5f, -d));
        });
    // Facet edges catch the light.
    l.Draw(
        0, 10, 96, 92,
        [&](float x, float y) {
            V2 p{x, y};
            // Lines are joined by taking the smallest distance, so where they cross the white does
            // not add up to a brighter spot.
            float e = std::fabs(y - 40) - 0.9f;
            e = std::min(e, SdSegment(p, {36, 18}, {28, 40}) - 0.8f);
            e = std::min(e, SdSegment(p, {60, 18}, {68, 40}) - 0.8f);
            e = std::min(e, SdSegment(p, {28, 40}, {48, 86}) - 0.8f);
            e = std::min(e, SdSegment(p, {68, 40}, {48, 86}) - 0.8f);
            // Adding 4 shrinks the gem by four pixels, which keeps the lines off the dark rim that
            // ends 3.5 pixels in.
            return Cover(e) * Cover(sdf(x, y) + 4.0f) * 0.55f;
        },
        [](float, float) { return pal::kWhite; });
    l.Draw(
        0, 0, 96, 96,
        [](float x, float y) {
            // A small sparkle near the upper left corner, painted last so that it lies over the
            // facets and their edges.
            V2 p = V2{x, y} - V2{30, 30};
            return CoverSoft(SdStar(p, 9, 4, 3.6f), 1.0f);
        },
        [](float, float) { return pal::kWhite; });
}

void DrawMoves(Canvas& l) {
    // A shot ball with speed streaks: moves are shots.
    for (int i = 0; i < 3; ++i) {
        // Each streak starts further right and higher than the one before. Their right ends, such
        // as (40, 54) for the first, lie within the ball's radius of 28 around (58, 40), so the
        // ball has to be painted after them to cover the ends.
        V2 a{12.0f + i * 6.0f, 70.0f - i * 17.0f}, b{40.0f + i * 3.0f, 54.0f - i * 12.0f};
        auto sdf = [&](float x, float y) { return SdSegment(V2{x, y}, a, b) - 2.5f; };
        Gloss g = GlyphStyle();
        g.outlineW = 3.0f;
        DrawGlyph(l, sdf, g);
    }
    const V2 o{58, 40};
    const float r = 28;
    l.Draw(
        o.x - r - 1, o.y - r - 1, o.x + r + 1, o.y + r + 1,
        [&](float x, float y) {
            return Cover(Length(V2{x, y} - o) - r);
        },
        [&](float x, float y) {
            // Scales the disc to radius 1 around its centre for the sphere shading; r is passed
            // along separately in pixels.
            V2 q = (V2{x, y} - o) * (1.0f / r);
            BallTones t{Hex(0x0F3F9A), Hex(0x2B86F0), Hex(0x9BD8FF), Hex(0x5FC8FF), Hex(0x0A2462)};
            Rgba col = ShadeSphere(q, t, r);
            return Lighter(col, SphereShine(q, r));
        });
}

void DrawTarget(Canvas& l) {
    const V2 o{48, 48};
    l.Draw(
        0, 0, 96, 96,
        [&](float x, float y) {
            return Cover(Length(V2{x, y} - o) - 42);
        },
        [&](float x, float y) {
            V2 d = V2{x, y} - o;
            float r = Length(d);
            // Rings are 9.5 pixels wide, even ones red and odd ones cream. A pixel at r = 20 gives
            // 20 / 9.5 = 2.1, so ring 2, red. The fifth ring is cut at radius 42, and most of its
            // four pixels go to the dark rim.
            int ring = static_cast<int>(r / 9.5f);
            Rgba col = ring % 2 == 0 ? Hex(0xE8323C) : Hex(0xFFF4E4);
            float f = std::fmod(r, 9.5f);
            // Distance to the nearer border of the ring. On a border between two rings both sides
            // give an even mix of the two colours, which returns to the pure colour within one
            // pixel, so the rings meet without jagged steps.
            float edge = std::min(f, 9.5f - f);
            Rgba other = ring % 2 == 0 ? Hex(0xFFF4E4) : Hex(0xE8323C);
            col = Mix(Mix(col, other, 0.5f), col, Smooth(0.0f, 1.0f, edge));
            // Light comes from above and a little from the left: lit is 0.9 at the top of the disc
            // and 0.1 at the bottom, which darkens them by 3 and 27 percent.
            float lit = Clamp01(0.5f - (d.y * 0.8f + d.x * 0.4f) / 84.0f);
            col = Darker(col, (1.0f - lit) * 0.3f);
            return Mix(Hex(0x5E0E18), col, Smooth(0.5f, 3.5f, 42 - r));
        });
    // The shine is evaluated over the whole square; blending it atop ties it to what the layer
    // already holds, so it does not spill past the disc.
    l.Draw(
        0, 0, 96, 96,
        [&](float x, float y) {
            return SphereShine((V2{x, y} - o) * (1.0f / 42), 42) * 0.6f;
        },
        [](float, float) { return pal::kWhite; }, Blend::Atop);
}

void DrawMusic(Canvas& l) {
    auto sdf = [](float x, float y) {
        V2 p{x, y};
        // Two tilted note heads, a stem on the right of each and a slanted beam. The stems end at
        // the height of the head centres, and the beam's corners share the stems' outer sides and
        // tops, so the parts must be moved together. Joining them with min gives the note one
        // outline.
        float head1 = SdEllipse(Rotate(p - V2{29, 68}, -0.4f), {10.5f, 8});
        float head2 = SdEllipse(Rotate(p - V2{65, 61}, -0.4f), {10.5f, 8});
        float stem1 = SdBox(p - V2{36.5f, 44}, {3, 24});
        float stem2 = SdBox(p - V2{72.5f, 37}, {3, 24});
        static const V2 beam[4] = {{33.5f, 20}, {75.5f, 13}, {75.5f, 24}, {33.5f, 31}};
        float b = SdPolygon(beam, 4, p);
        return std::min(std::min(std::min(head1, head2), std::min(stem1, stem2)), b);
    };
    DrawGlyph(l, sdf);
}

void DrawSound(Canvas& l) {
    auto sdf = [](float x, float y) {
        V2 p{x, y};
        static const V2 cone[6] = {{16, 38}, {30, 38}, {46, 22}, {46, 74}, {30, 58}, {16, 58}};
        float spk = SdPolygon(cone, 6, p) - 2.0f;
        V2 q = p - V2{46, 48};
        float arcs = 1e9f;
        for (float rad : {15.0f, 27.0f}) {
            // A sound wave is a ring 5.2 pixels thick cut to a wedge of 0.8 radians either side of
            // straight right. The wedge is an angle, so it is multiplied by the radius to become
            // pixels before max intersects the two.
            float ring = std::fabs(Length(q) - rad) - 2.6f;
            float wedge = std::fabs(std::atan2(q.y, q.x)) - 0.8f;
            arcs = std::min(arcs, std::max(ring, wedge * Length(q)));
        }
        return std::min(spk, arcs);
    };
    DrawGlyph(l, sdf);
}

void DrawSettings(Canvas& l) {
    auto sdf = [](float x, float y) {
        V2 p = V2{x, y} - V2{48, 48};
        float a = std::atan2(p.y, p.x);
        // The cosine has eight peaks per turn, one for each tooth. Smooth flattens them, so the
        // radius stays at 26 in the gaps and 34 on the teeth, with short flanks between.
        float teeth = Smooth(-0.25f, 0.25f, std::cos(a * 8.0f));
        float r = Length(p);
        // The radius changes with the angle, so on a flank the plain difference overstates the
        // distance to the edge; the factor 0.8 tones that down.
        float gear = (r - (26.0f + 8.0f * teeth)) * 0.8f;
        // Cuts out the hub, a hole of radius 14.
        return std::max(gear, -(r - 14.0f));
    };
    DrawGlyph(l, sdf);
}

void DrawPause(Canvas& l) {
    auto sdf = [](float x, float y) {
        V2 p{x, y};
        // Two bars 14 wide and 50 high with a gap of 12, placed evenly about the middle of the
        // picture at x = 48.
        return std::min(SdBox(p - V2{35, 48}, {7, 25}, 4), SdBox(p - V2{61, 48}, {7, 25}, 4));
    };
    DrawGlyph(l, sdf);
}

void DrawPlus(Canvas& l) {
    auto disc = [](float x, float y) { return Length(V2{x, y} - V2{48, 47}) - 40.0f; };
    const Gloss g{
        .top = Hex(0x9CEB52),
        .bottom = Hex(0x34A42E),
        .outline = Hex(0x124A16),
        .outlineW = 4,
        .bevel = 8,
        .gloss = 0.5f,
        .glossInset = 4,
    };
    DrawGlossy(l, 8, 7, 88, 87, disc, g);
    // Painted after the disc, since it lies on top, and around the same centre. Its outline is a
    // green close to the disc's instead of the usual ink.
    auto plus = [](float x, float y) {
        V2 p = V2{x, y} - V2{48, 47};
        return std::min(SdBox(p, {20, 5.5f}, 4), SdBox(p, {5.5f, 20}, 4));
    };
    Gloss w = GlyphStyle();
    w.outline = Hex(0x1E6A1E);
    w.outlineW = 3;
    DrawGlyph(l, plus, w);
}

// Bilinear copy of a picture, scaled, centred at o: lets badges reuse the boost balls.
void Stamp(Canvas& c, const pf::Image& img, V2 o, float scale) {
    const float hw = img.width * scale * 0.5f, hh = img.height * scale * 0.5f;
    c.Draw(
        o.x - hw, o.y - hh, o.x + hw, o.y + hh, [](float, float) { return 1.0f; },
        [&](float x, float y) {
            // Maps a canvas point back into the source picture. Pixel centres lie at half
            // coordinates, hence the 0.5: at scale 0.5, half a pixel inside the left edge gives u
            // = 0.5, midway between source columns 0 and 1.
            float u = (x - (o.x - hw)) / scale - 0.5f, v = (y - (o.y - hh)) / scale - 0.5f;
            // u and v can drop to -0.5 along the border; floor gives -1 there, where a plain cast
            // would give 0 and make the weights negative.
            int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
            float fx = u - x0, fy = v - y0;
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    // The clamp keeps the lookup inside the picture, and the test below then takes
                    // the weight from neighbours that lie outside, so the border fades out instead
                    // of smearing its last row.
                    int sx = std::min(std::max(x0 + i, 0), img.width - 1);
                    int sy = std::min(std::max(y0 + j, 0), img.height - 1);
                    const uint8_t* s = img.at(sx, sy);
                    float wgt = (i ? fx : 1 - fx) * (j ? fy : 1 - fy);
                    if (x0 + i < 0 || y0 + j < 0 || x0 + i >= img.width || y0 + j >= img.height)
                        wgt = 0;
                    // Colours are summed weighted by their alpha, so the colour stored in clear
                    // pixels does not bleed into the edge. The division by the summed alpha at the
                    // end undoes this, which is why an alpha of zero returns early.
                    float a = s[3] / 255.0f * wgt;
                    for (int ch = 0; ch < 3; ++ch) acc[ch] += s[ch] / 255.0f * a;
                    acc[3] += a;
                }
            }
            if (acc[3] <= 0) return Rgba{0, 0, 0, 0};
            return Rgba{acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], acc[3]};
        });
}

}  // namespace

pf::Image MakeIcon(Icon icon) {
    const int s = 96;
    Canvas c(s, s);
    // The drawing functions share this one layer of 96 by 96 and its shadow. Apart from the heart,
    // which is given its tip and scale, they hold fixed coordinates for that size, so changing s
    // alone would not scale them.
    WithShadow(c, 0, 3, 3, pal::kShadow, [&](Canvas& l) {
        switch (icon) {
            case Icon::Heart:
                DrawHeart(l, {48, 86}, 68);
                break;
            case Icon::Gem:
                DrawGem(l);
                break;
            case Icon::Moves:
                DrawMoves(l);
                break;
            case Icon::Target:
                DrawTarget(l);
                break;
            case Icon::Music:
                DrawMusic(l);
                break;
            case Icon::Sound:
                DrawSound(l);
                break;
            case Icon::Settings:
                DrawSettings(l);
                break;
            case Icon::Pause:
                DrawPause(l);
                break;
            case Icon::Plus:
                DrawPlus(l);
                break;
        }
    });
    return c.ToImage(kUiPpu);
}

// Boost badges: a gold-rimmed disc holding +5, the rainbow ball or the fire ball.
pf::Image MakeBoost(Boost boost) {
    const int s = 96;
    Canvas c(s, s);
    // Two pixels above the middle: the rim of radius 43 ends at y = 89 and leaves room for the
    // shadow.
    const V2 o{48, 46};
    WithShadow(c, 0, 3, 3, pal::kShadow, [&](Canvas& l) {
        auto rim = [&](float x, float y) { return Length(V2{x, y} - o) - 43.0f; };
        const Gloss g{
            .top = Hex(0xFFF08A),
            .bottom = Hex(0xE38A1A),
            .outline = Hex(0x7A3A0C),
            .outlineW = 3,
            .bevel = 5,
            .gloss = 0.0f,
        };
        DrawGlossy(l, 4, 2, 92, 90, rim, g);
        Rgba top, bottom;
        // The boost is looked at twice: here for the colours of the disc, and again once the disc
        // is painted for what lies on it. A new boost needs a case in both.
        switch (boost) {
            case Boost::Five:
                top = Hex(0x8FE05A), bottom = Hex(0x2E8E2E);
                break;
            case Boost::Color:
                top = Hex(0xB88AF0), bottom = Hex(0x5A2A9A);
                break;
            case Boost::Fire:
                top = Hex(0xFF9A6A), bottom = Hex(0xB8202E);
                break;
        }
        // Eight pixels smaller than the rim, so that much of the gold stays in view around it.
        auto disc = [&](float x, float y) { return Length(V2{x, y} - o) - 35.0f; };
        l.Draw(
            10, 8, 86, 84, [&](float x, float y) { return Cover(disc(x, y)); },
            [&](float x, float y) {
                float d = disc(x, y);
                Rgba col = Mix(top, bottom, Clamp01((y - 11) / 70.0f));
                // Runs from -1 at the top of the disc to 1 at the bottom. Clamping -gy limits the
                // shade to the upper half, where it is strongest along the edge and gone eight
                // pixels in.
                float gy = (y - o.y) / 35.0f;
                col =
                    Darker(col, (1.0f - Smooth(0.0f, 8.0f, -d)) * Clamp01(-gy) * 0.45f);  // sunk in
                return Mix(Hex(0x3A1A0A), col, Smooth(0.3f, 2.0f, -d));
            });
        switch (boost) {
            case Boost::Five: {
                auto glyph = [](float x, float y) {
                    V2 p{x, y};
                    V2 pc = p - V2{29, 48};
                    float plus = std::min(SdBox(pc, {10, 3.2f}, 2), SdBox(pc, {3.2f, 10}, 2));
                    // The digit is one stroke: three points for the top bar and the short
                    // downstroke, then eleven along a circle around (58, 55). With y pointing
                    // down, the angles from -2.3 to 2.4 go over the top, the right side and the
                    // bottom. The arc starts near (50, 46), close to the downstroke's end, so the
                    // stroke runs on smoothly.
                    V2 five[14];
                    five[0] = {70, 28};
                    five[1] = {51, 28};
                    five[2] = {49.5f, 45};
                    for (int i = 0; i < 11; ++i) {
                        float a = -2.3f + i * (4.7f / 10.0f);
                        five[3 + i] = {58.0f + 12.0f * std::cos(a), 55.0f + 12.0f * std::sin(a)};
                    }
                    return std::min(plus, SdStroke(p, five, 14, 3.6f));
                };
                Gloss gw = GlyphStyle();
                gw.outline = Hex(0x124A16);
                gw.outlineW = 3.0f;
                DrawGlyph(l, glyph, gw);
                break;
            }
            case Boost::Color:
                Stamp(l, MakeColorBall(), o, 0.5f);
                break;
            case Boost::Fire:
                Stamp(l, MakeFireBall(), o + V2{0, 1}, 0.56f);
                break;
        }
        // Painted last so that the shine covers the symbol as well as the disc, like a glass lid;
        // the cover factor keeps it off the gold rim.
        l.Draw(
            0, 0, 96, 96,
            [&](float x, float y) {
                V2 q = (V2{x, y} - o) * (1.0f / 35.0f);
                return SphereShine(q, 35) * 0.35f * Cover(disc(x, y));
            },
            [](float, float) { return pal::kWhite; });
    });
    return c.ToImage(kUiPpu);
}

// Star bar: a sunken plum track, and a gold fill the same size that the game crops.
pf::Image MakeStarBar(bool fill) {
    const int w = 400, h = 36;
    Canvas c(w, h);
    if (!fill) {
        auto track = [](float x, float y) { return SdBox(V2{x, y} - V2{200, 18}, {198, 16}, 16); };
        c.Draw([&](float x, float y) { return Cover(track(x, y)); },
               [&](float x, float y) {
                   float d = track(x, y);
                   Rgba col = Mix(Hex(0x2A1032), Hex(0x4A2456), Clamp01(y / 36.0f));
                   col = Darker(col, (1.0f - Smooth(0.0f, 8.0f, y - 2)) * 0.4f);
                   // The second colour's weight is 0.6 from the depth plus up to 0.4 from the
                   // height. Deep inside at y = 18 it is 0.6 + 0.4 * 0.5 = 0.8. On the edge it is
                   // about 0.38 at the top and 0.02 at the bottom, so the pale rim is clearest
                   // along the lower edge.
                   col =
                       Mix(Hex(0xE8B8D8), col,
                           Smooth(0.5f, 2.0f, -d) * 0.6f + 0.4f * Clamp01(1.0f - y / 36.0f) + 0.0f);
                   // Set after the mixing, which would otherwise blend the alpha too; the track
                   // lets a little of the background through.
                   col.a = 0.92f;
                   return col;
               });
    } else {
        // Three pixels inside the track on every side, so the track's rim still frames the fill
        // when both pictures are laid on the same spot.
        auto bar = [](float x, float y) { return SdBox(V2{x, y} - V2{200, 18}, {195, 13}, 13); };
        const Gloss g{
            .top = Hex(0xFFF27A),
            .bottom = Hex(0xFF9A1F),
            .outline = Hex(0xA8500E),
            .outlineW = 2.5f,
            .bevel = 4,
            .gloss = 0.55f,
            .glossInset = 2,
            .glossEnd = 0.5f,
        };
        DrawGlossy(c, 5, 5, 395, 31, bar, g);
        c.Draw(
            [&](float x, float y) {
                // Diagonal stripes that repeat every 28 pixels, each about eight wide with soft
                // sides. Adding 3 to the bar's distance keeps them inside its 2.5 pixel outline.
                float stripe = std::fmod(x + y + 400.0f, 28.0f);
                return Cover(bar(x, y) + 3.0f) * Smooth(8.0f, 10.0f, stripe) *
                       (1.0f - Smooth(16.0f, 18.0f, stripe)) * 0.18f;
            },
            [](float, float) { return pal::kWhite; });
    }
    return c.ToImage(kUiPpu);
}

// One see-through dark colour in every pixel, so a tiny picture is enough: it can be stretched to
// any size without a visible change.
pf::Image MakeShade() {
    Canvas c(8, 8);
    c.Draw([](float, float) { return 1.0f; },
           [](float, float) {
               return Rgba{0.06f, 0.02f, 0.07f, 0.62f};
           });
    return c.ToImage(kUiPpu);
}

}  // namespace popfield::art
