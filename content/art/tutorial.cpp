// The help pages' pictures, one small scene a page showing what that level brings new, drawn
// from the game's own sprites (balls, pots, boosts) and a few strokes (the aim guide, arrows),
// plus the settings toggles' "off" marker.
#include <string>

#include "content/art/art.hpp"
#include "content/art/pictures.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

namespace {
constexpr int kW = 480, kH = 320;

// Straight-alpha picture sampled bilinearly into a box centred at (cx, cy), `size` px wide.
void Stamp(Canvas& c, const pf::Image& img, float cx, float cy, float size) {
    if (img.empty()) return;
    const float w = size, h = size * img.height / img.width;
    const float x0 = cx - w / 2, y0 = cy - h / 2;
    auto sample = [&](float x, float y, int ch) {
        // The -0.5 puts whole numbers on texel centres. For a 100 px image stamped 50 px wide, the
        // first canvas pixel centre gives u = 0.5 / 50 * 100 - 0.5 = 0.5, halfway between texels 0
        // and 1.
        float u = (x - x0) / w * img.width - 0.5f, v = (y - y0) / h * img.height - 0.5f;
        int iu = static_cast<int>(std::floor(u)), iv = static_cast<int>(std::floor(v));
        float fu = u - iu, fv = v - iv;
        auto px = [&](int a, int b) {
            // Clamping repeats the border texels, since the four-texel filter reaches one step
            // outside the image along its edges.
            a = std::min(std::max(a, 0), img.width - 1);
            b = std::min(std::max(b, 0), img.height - 1);
            const uint8_t* p = img.at(a, b);
            // premultiplied for filtering
            return ch == 3 ? p[3] / 255.0f : p[ch] / 255.0f * (p[3] / 255.0f);
        };
        return Lerp(Lerp(px(iu, iv), px(iu + 1, iv), fu),
                    Lerp(px(iu, iv + 1), px(iu + 1, iv + 1), fu), fv);
    };
    // The image's alpha goes in as coverage and the paint's own alpha stays 1, because Draw
    // multiplies the two; putting it in both would square it.
    c.Draw(
        x0, y0, x0 + w, y0 + h, [&](float x, float y) { return sample(x, y, 3); },
        [&](float x, float y) {
            float a = sample(x, y, 3);
            // Dividing by alpha turns the filtered premultiplied colour back into the straight
            // colour Put expects, so almost clear pixels are dropped before the division.
            if (a <= 1e-4f) return Rgba{0, 0, 0, 0};
            return Rgba{sample(x, y, 0) / a, sample(x, y, 1) / a, sample(x, y, 2) / a, 1};
        });
}

struct Sprites {
    pf::Image blue = MakeBall(BallKind::Blue), green = MakeBall(BallKind::Green),
              red = MakeBall(BallKind::Red), violet = MakeBall(BallKind::Violet),
              yellow = MakeBall(BallKind::Yellow);
    const pf::Image& ball(int i) const {
        const pf::Image* all[] = {&blue, &green, &red, &violet, &yellow};
        // The double modulo keeps negative indices in range too: -1 gives (-1 + 5) % 5 = 4,
        // yellow. The reference is valid only while this Sprites lives.
        return *all[((i % 5) + 5) % 5];
    }
};

constexpr float kBall = 46;  // a ball's size in the pictures

// The little screen every picture is drawn on: the game's dusk backdrop with a rounded frame.
Canvas Backdrop() {
    Canvas c(kW, kH);
    auto frame = [](float x, float y) {
        return SdBox(V2{x - kW / 2.0f, y - kH / 2.0f}, {kW / 2.0f - 3, kH / 2.0f - 3}, 22);
    };
    // The fill leaves the corners outside the frame transparent. Scenes are painted over it
    // without being clipped to it, so their positions have to stay inside the frame.
    c.Fill(0, 0, kW, kH, frame,
           [](float, float y) { return Mix(Hex(0x3B2A6E), Hex(0x1C1238), Clamp01(y / kH)); });
    c.Draw(
        0, 0, kW, kH,
        [&](float x, float y) {
            float d = frame(x, y);
            // Keeps a band about 5 px wide inside the edge: at d = -2 this is 1 * (1 - 0) = 1, at
            // d = -10 it is 1 * (1 - 1) = 0.
            return Cover(d) * (1 - Cover(d + 5));
        },
        [](float, float) { return pal::kPlumDeep; });
    return c;
}

void Stroke(Canvas& c, V2 a, V2 b, float width, Rgba color) {
    // Padding by the full width leaves room for the round caps, which reach width / 2 past each
    // end. The ends must differ, as SdSegment divides by the squared length.
    c.Fill(
        std::min(a.x, b.x) - width, std::min(a.y, b.y) - width, std::max(a.x, b.x) + width,
        std::max(a.y, b.y) + width,
        [&](float x, float y) {
            return SdSegment({x, y}, a, b) - width / 2;
        },
        [&](float, float) { return color; });
}

// The aim guide: white dots from a to b.
void Dots(Canvas& c, V2 a, V2 b, float gap = 20) {
    const float len = Length(b - a);
    // Dots start on a and keep an exact gap, so the last may stop short of b: over 144 px they
    // fall at 0, 20 and so on to 140. The gap must be positive and the ends distinct.
    for (float t = 0; t <= len; t += gap) {
        V2 p = a + (b - a) * (t / len);
        c.Fill(
            p.x - 6, p.y - 6, p.x + 6, p.y + 6,
            [&](float x, float y) {
                return SdCircle(V2{x, y} - p, 4.5f);
            },
            [](float, float) {
                return Rgba{1, 1, 1, 0.9f};
            });
    }
}

// A gold arrow from a to b.
void Arrow(Canvas& c, V2 a, V2 b, Rgba color = pal::kGold) {
    const V2 d = (b - a) * (1.0f / Length(b - a));
    const V2 n{-d.y, d.x};
    // The shaft stops 14 px before the tip so that its round cap stays under the 24 px head and
    // does not blunt the point.
    Stroke(c, a, b - d * 14, 9, color);
    const V2 tri[3] = {b, b - d * 24 + n * 15, b - d * 24 - n * 15};
    // The head's back corners lie sqrt(24 * 24 + 15 * 15), about 28.3 px, from the tip, so a 30 px
    // box holds it at any angle.
    c.Fill(
        b.x - 30, b.y - 30, b.x + 30, b.y + 30,
        [&](float x, float y) {
            return SdPolygon(tri, 3, {x, y});
        },
        [&](float, float) { return color; });
}

// A burst of short rays around p: something pops.
void Burst(Canvas& c, V2 p, float r) {
    for (int i = 0; i < 8; ++i) {
        V2 d = Rotate({1, 0}, i * kPi / 4);
        // Rays run from 0.6 r out to r, leaving the middle open for whatever pops there.
        Stroke(c, p + d * (r * 0.6f), p + d * r, 6, pal::kGoldLight);
    }
}

// A row of hanging balls at y, starting at x with colour offset k.
void Row(Canvas& c, const Sprites& s, float y, int n, float x, int k) {
    // Stepping the colour by 2 through five sprites keeps neighbours different: k = 0 gives blue,
    // red, yellow, green, violet, then blue again. x is the first ball's centre.
    for (int i = 0; i < n; ++i) Stamp(c, s.ball(k + i * 2), x + i * kBall, y, kBall);
}

// Builds the sprites and backdrop afresh on each call, then paints one scene in order, later
// strokes covering earlier ones. A page outside 0 to 12 yields the bare backdrop.
pf::Image Page(int page) {
    Sprites s;
    Canvas c = Backdrop();
    const V2 launcher{240, 285};
    switch (page) {
        case 0:  // aim and shoot: three reds pop
            Row(c, s, 40, 9, 56, 0);
            for (int i = 0; i < 3; ++i) Stamp(c, s.red, 194 + i * kBall, 86, kBall);
            Burst(c, {240, 86}, 70);
            Dots(c, {240, 262}, {240, 118});
            // Stamped after the dots so that the ball lies over the start of the guide: its box
            // begins at 277 - 23 = 254, above the first dot at 262.
            Stamp(c, s.red, launcher.x, launcher.y - 8, kBall);
            break;
        case 1:  // cut off, they fall into the pots
            Row(c, s, 40, 9, 56, 1);
            for (int i = 0; i < 3; ++i) Stamp(c, s.ball(i), 170 + i * 60, 150 + i * 18, kBall);
            for (int i = 0; i < 3; ++i)
                Arrow(c, {170.0f + i * 60, 185.0f + i * 18}, {170.0f + i * 60, 225.0f + i * 18});
            for (int i = 0; i < 3; ++i) Stamp(c, MakePot(), 120 + i * 120, 285, 110);
            break;
        case 2: {  // free the cherry in the turning cluster
            const V2 mid{240, 150};
            // At radius 62, neighbouring centres are about 47.5 px apart, just over the 46 px ball
            // size, so the ring closes without overlap. A larger kBall needs a larger radius.
            for (int i = 0; i < 8; ++i) {
                V2 p = mid + Rotate({62, 0}, i * kPi / 4);
                Stamp(c, s.ball(i), p.x, p.y, kBall);
            }
            Stamp(c, MakeCenterBall(), mid.x, mid.y, 64);
            Arrow(c, {330, 70}, {372, 140});
            // This is the arrow above turned half a turn about mid, so the pair reads as one
            // clockwise spin.
            Arrow(c, {150, 230}, {108, 160});
            break;
        }
        case 3:  // bank shot off the wall
            Stroke(c, {452, 20}, {452, 300}, 12, pal::kGoldDeep);
            // Eight balls, not nine: a ninth centred at 424 would reach 447 and touch the wall,
            // whose left edge is at 446.
            Row(c, s, 40, 8, 56, 2);
            Stamp(c, s.green, 100, 86, kBall);
            Dots(c, {240, 262}, {440, 150});
            Dots(c, {440, 150}, {120, 100});
            Stamp(c, s.green, launcher.x, launcher.y - 8, kBall);
            break;
        case 4:  // swap the two waiting balls
            Row(c, s, 40, 9, 56, 3);
            Stamp(c, s.blue, 300, 250, 64);
            Stamp(c, s.yellow, 180, 262, 52);
            Arrow(c, {205, 215}, {275, 215});
            // Runs opposite to the upper arrow, so the two together read as an exchange.
            Arrow(c, {275, 298}, {205, 298});
            break;
        case 5:  // combos: the spider catches, the pots pay double
            Row(c, s, 40, 9, 56, 4);
            Stamp(c, MakeSpider(), 130, 160, 90);
            Stamp(c, s.red, 250, 150, kBall);
            Stamp(c, s.blue, 330, 190, kBall);
            for (int i = 0; i < 2; ++i) Stamp(c, MakePot(), 180 + i * 140, 285, 120);
            Burst(c, {320, 270}, 48);
            break;
        case 6:  // three stars for three scores
            Stamp(c, MakeStarBar(false), 240, 220, 380);
            // Size and centre change together to keep the left ends level: 240 - 380 / 2 and 190 -
            // 280 / 2 are both 50.
            Stamp(c, MakeStarBar(true), 190, 220, 280);
            for (int i = 0; i < 3; ++i)
                Stamp(c, MakeStar(i < 2), 140 + i * 100, 120 - (i == 1 ? 20 : 0), 96);
            break;
        case 7:  // the boosts
            Stamp(c, MakeBoost(Boost::Five), 110, 160, 120);
            Stamp(c, MakeBoost(Boost::Color), 240, 160, 120);
            Stamp(c, MakeBoost(Boost::Fire), 370, 160, 120);
            break;
        case 8: {  // a light drops its row
            Row(c, s, 40, 9, 56, 0);
            for (int i = 0; i < 4; ++i) Stamp(c, s.ball(i + 1), 120 + i * kBall, 86, kBall);
            const V2 bulb{326, 86};
            c.Fill(
                bulb.x - 60, bulb.y - 60, bulb.x + 60, bulb.y + 60,
                [&](float x, float y) {
                    return SdCircle(V2{x, y} - bulb, 50);
                },
                [&](float x, float y) {
                    // The glow's alpha falls from 0.5 at the centre to 0 at radius 50, where the
                    // circle ends, so no hard edge shows.
                    return Rgba{1, 0.95f, 0.5f, 0.5f * Clamp01(1 - Length(V2{x, y} - bulb) / 50)};
                });
            Stamp(c, MakeStar(true), bulb.x, bulb.y, 50);
            for (int i = 0; i < 4; ++i)
                Arrow(c, {120.0f + i * kBall, 120}, {120.0f + i * kBall, 190});
            Dots(c, {240, 262}, {326, 120});
            break;
        }
        case 9: {  // clouds hide colours
            Row(c, s, 40, 9, 56, 1);
            Row(c, s, 86, 8, 80, 2);
            // The minimum of the distances merges three circles and a rounded box into one
            // outline. It is filled after the rows, since that order is what hides the balls
            // behind it.
            auto cloud = [](float x, float y) {
                V2 p{x, y};
                return std::min({SdCircle(p - V2{200, 110}, 40), SdCircle(p - V2{250, 90}, 50),
                                 SdCircle(p - V2{300, 112}, 38),
                                 SdBox(p - V2{250, 128}, {80, 22}, 20)});
            };
            c.Fill(120, 30, 360, 170, cloud, [](float, float y) {
                return Mix(pal::kWhite, Hex(0xC9C3E8), Clamp01((y - 50) / 100));
            });
            Stamp(c, s.violet, 340, 150, kBall);
            Dots(c, {240, 262}, {330, 170});
            break;
        }
        case 10: {  // a black hole swallows the shot
            Row(c, s, 40, 9, 56, 2);
            const V2 hole{300, 130};
            c.Fill(
                hole.x - 60, hole.y - 60, hole.x + 60, hole.y + 60,
                [&](float x, float y) {
                    return SdCircle(V2{x, y} - hole, 46);
                },
                [&](float x, float y) {
                    float r = Length(V2{x, y} - hole) / 46;
                    float a = std::atan2(y - hole.y, x - hole.x);
                    // The r term bends the three arms into a spiral. The factor on a must stay
                    // whole, or a seam would show where atan2 jumps from pi to -pi.
                    float swirl = 0.5f + 0.5f * std::sin(a * 3 + r * 9);
                    return Mix(Hex(0x05010A), Hex(0x7E3AA8), r * r * swirl);
                });
            Dots(c, {240, 262}, {292, 168});
            Stamp(c, s.blue, launcher.x, launcher.y - 8, kBall);
            break;
        }
        case 11:  // drop the creatures out of the field
            Row(c, s, 40, 9, 56, 3);
            Stamp(c, MakeButterfly(), 240, 150, 90);
            Arrow(c, {240, 200}, {240, 270});
            Stamp(c, s.red, 150, 86, kBall);
            Stamp(c, s.red, 330, 86, kBall);
            break;
        case 12: {  // bonus pickups and the electric liana
            Row(c, s, 40, 9, 56, 4);
            V2 zig[] = {{30, 170}, {110, 140}, {180, 190}, {260, 145}, {340, 195}, {450, 160}};
            for (int i = 0; i + 1 < 6; ++i) Stroke(c, zig[i], zig[i + 1], 8, Hex(0x8FE8FF));
            // The white core needs its own pass after all the blue ones; in a shared loop each new
            // blue segment would cover the core at the joint before it.
            for (int i = 0; i + 1 < 6; ++i) Stroke(c, zig[i], zig[i + 1], 3, pal::kWhite);
            Stamp(c, MakeTargetStar(), 150, 240, 70);
            Stamp(c, MakeTargetStar(), 360, 245, 70);
            break;
        }
        default:
            break;
    }
    return c.ToImage(kUiPpu);
}
}  // namespace

pf::Image MakeTutorialPicture(int page) {
    return Page(page);
}

// A red slash over a toggle: the sound or the music is off.
pf::Image MakeOffMarker() {
    const int s = 120;
    Canvas c(s, s);
    WithShadow(c, 0, 2, 2, pal::kShadow, [&](Canvas& l) {
        // Joins a ring 12 px thick, spanning radii 42 to 54, with a bar that ends on the ring's
        // centre line. Rotating the point by 45 degrees lays the bar from lower left to upper
        // right.
        auto ring = [](float x, float y) {
            V2 p = V2{x, y} - V2{60, 60};
            float r = std::fabs(Length(p) - 48) - 6;
            V2 a = Rotate(p, kPi / 4);
            return std::min(r, SdBox(a, {48, 6}, 3));
        };
        Gloss g;
        g.top = Hex(0xFF6B5B);
        g.bottom = Hex(0xC9353D);
        g.outline = Hex(0x5E0E18);
        // Outline and bevel are cut below the Gloss defaults because the strokes are only 6 px
        // deep at their middle: 2.5 + 3 = 5.5 just fits.
        g.outlineW = 2.5f;
        g.bevel = 3;
        g.gloss = 0.2f;
        DrawGlossy(l, 4, 4, 116, 116, ring, g);
    });
    return c.ToImage(kUiPpu);
}

}  // namespace popfield::art
