// The pictures of our own ad cards and the side panels: the banner strip, the level preview, the
// wheel of other games and the two games' icons.
#include <cmath>

#include "content/art/pictures.hpp"
#include "content/art/raster.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

namespace {
// Wraps one colour as a per-pixel function, the form Fill expects for its paint. The colour is
// captured by value because the returned lambda outlives the parameter.
auto Solid(Rgba c) {
    return [c](float, float) { return c; };
}
}  // namespace

// 560 x 90: a cream strip with a berry edge, text goes on top.
pf::Image MakeAdBanner() {
    const int w = 560, h = 90;
    Canvas c(w, h);
    c.Fill(
        0, 0, w, h,
        [&](float x, float y) {
            // Box sizes are measured from the centre: 278 of 280 and 43 of 45 leave a clear margin
            // of 2 px on each side.
            return SdBox(V2{x - w / 2.0f, y - h / 2.0f}, {278, 43}, 14);
        },
        Solid(pal::kBerryDeep));
    c.Fill(
        0, 0, w, h,
        [&](float x, float y) {
            // Six pixels smaller on each side than the box before, so that much of the berry
            // colour stays visible as the edge. It has to be drawn second.
            return SdBox(V2{x - w / 2.0f, y - h / 2.0f}, {272, 37}, 11);
        },
        [&](float, float y) { return Mix(pal::kCream, pal::kCreamDeep, y / h); });
    return c.ToImage(kUiPpu);
}

// 420 x 260: a little field of balls hanging from a rail, the way a level starts.
pf::Image MakeAdPreview() {
    const int w = 420, h = 260;
    Canvas c(w, h);
    c.Fill(
        0, 0, w, h,
        [&](float x, float y) {
            return SdBox(V2{x - w / 2.0f, y - h / 2.0f}, {208, 128}, 18);
        },
        [&](float, float y) { return Mix(Hex(0x3B2A6E), Hex(0x1C1438), y / h); });
    const Rgba colours[5] = {Hex(0x3D8BFF), Hex(0x46C35A), Hex(0xE84545), Hex(0x9B5DE5),
                             Hex(0xFFC93C)};
    const float r = 17;
    for (int row = 0; row < 5; ++row) {
        // Odd rows move right by one radius, so their balls sit in the gaps of the row above. The
        // row step of 1.75 radii, 29.75 px, packs the rows closer than a full ball height of 34.
        const float shift = row % 2 ? r : 0;
        for (int col = 0; col < 10; ++col) {
            const float cx = 34 + col * 2 * r + shift, cy = 30 + row * r * 1.75f;
            if (cx > w - 24) continue;
            // A fixed pattern instead of random colours, so the picture is the same each time. Row
            // 1, column 4 gives 3 + 28 + 1 = 32, and 32 % 5 = 2, red. One column further adds 7 or
            // 8, so side neighbours never match.
            const Rgba base = colours[(row * 3 + col * 7 + (col / 3)) % 5];
            c.Fill(
                cx - r, cy - r, cx + r, cy + r,
                [&](float x, float y) {
                    return SdCircle(V2{x - cx, y - cy}, r - 1.5f);
                },
                [&](float x, float y) {
                    // The light spot lies 5 px left of and 6 px above the ball's centre, and the
                    // colour darkens with distance from it, reaching the full dark tone at 27.2
                    // px.
                    const float t = Clamp01(Length(V2{x - cx + 5, y - cy + 6}) / (r * 1.6f));
                    return Mix(Lighter(base, 0.45f), Darker(base, 0.25f), t);
                });
        }
    }
    // The launcher's ball waiting at the bottom.
    const float bx = w / 2.0f, by = h - 36;
    c.Fill(
        bx - r, by - r, bx + r, by + r,
        [&](float x, float y) {
            return SdCircle(V2{x - bx, y - by}, r - 1.5f);
        },
        Solid(colours[2]));
    return c.ToImage(kUiPpu);
}

// 220 x 220: a wooden wheel with eight spokes; it turns behind the two game buttons.
pf::Image MakeAdWheel() {
    const int s = 220;
    Canvas c(s, s);
    const V2 m{s / 2.0f, s / 2.0f};
    c.Fill(
        0, 0, s, s,
        [&](float x, float y) {
            // The absolute value turns the disc into a band around its outline: radius 96 plus or
            // minus 9 gives a ring from 87 to 105, inside the half size of 110.
            return std::fabs(SdCircle(V2{x, y} - m, 96)) - 9;
        },
        Solid(pal::kGoldDeep));
    c.Fill(
        0, 0, s, s,
        [&](float x, float y) {
            return std::fabs(SdCircle(V2{x, y} - m, 96)) - 4;
        },
        Solid(pal::kGold));
    for (int k = 0; k < 8; ++k) {
        const float a = k * kPi / 4;
        // y grows downward, so k = 2 points to the bottom, at (110, 202). At 92 px from the centre
        // the tips end inside the ring's band.
        const V2 tip{m.x + 92 * std::cos(a), m.y + 92 * std::sin(a)};
        c.Fill(
            0, 0, s, s,
            [&](float x, float y) {
                return SdSegment(V2{x, y}, m, tip) - 4;
            },
            Solid(pal::kGoldInk));
        // The 9 px stud needs only a small area, so the fill is limited to 12 px around the tip.
        c.Fill(
            tip.x - 12, tip.y - 12, tip.x + 12, tip.y + 12,
            [&](float x, float y) {
                return SdCircle(V2{x, y} - tip, 9);
            },
            Solid(pal::kBerry));
    }
    // Drawn last, the hub covers the place where the eight spokes meet.
    c.Fill(
        0, 0, s, s,
        [&](float x, float y) {
            return SdCircle(V2{x, y} - m, 18);
        },
        Solid(pal::kGoldInk));
    return c.ToImage(kUiPpu);
}

// 96 x 96 game icons: 0 a stack of marbles, 1 a berry.
pf::Image MakeAdGameIcon(int game) {
    const int s = 96;
    Canvas c(s, s);
    const V2 m{48, 48};
    // Any value other than 0 gets the orange back, and the berry below.
    const Rgba back = game == 0 ? Hex(0x2F9E8F) : Hex(0xFF8A3D);
    c.Fill(
        0, 0, s, s,
        [&](float x, float y) {
            return SdBox(V2{x, y} - m, {44, 44}, 20);
        },
        Solid(Darker(back, 0.35f)));
    c.Fill(
        0, 0, s, s,
        [&](float x, float y) {
            return SdBox(V2{x, y} - m, {40, 40}, 17);
        },
        Solid(back));
    if (game == 0) {
        // The centres are about 28 px apart, so marbles of radius 13 leave a gap of about 2 px.
        const V2 balls[3] = {{34, 58}, {62, 58}, {48, 34}};
        const Rgba col[3] = {Hex(0x3D8BFF), Hex(0xFFC93C), Hex(0xE84545)};
        for (int i = 0; i < 3; ++i)
            c.Fill(
                0, 0, s, s,
                [&](float x, float y) {
                    return SdCircle(V2{x, y} - balls[i], 13);
                },
                Solid(col[i]));
    } else {
        c.Fill(
            0, 0, s, s,
            [&](float x, float y) {
                return SdCircle(V2{x, y} - V2{48, 54}, 24);
            },
            Solid(pal::kBerry));
        // The leaf reaches down to y = 32 and the berry starts at y = 30, so the leaf is drawn
        // after it to lie on top.
        c.Fill(
            0, 0, s, s,
            [&](float x, float y) {
                return SdEllipse(V2{x, y} - V2{56, 26}, {12, 6});
            },
            Solid(Hex(0x46C35A)));
    }
    return c.ToImage(kUiPpu);
}

}  // namespace popfield::art
