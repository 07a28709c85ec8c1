// The special pieces of the field and the bonus pickups: a lamp-like light ball, a cloud that
// hides a colour, a black hole, the electric liana and its pickups. Each has its own shape, not
// only its own colour.
#include "content/art/pictures.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

namespace {
constexpr float kC = kBallPx * 0.5f;
constexpr float kR = kBallPx * 0.5f - 1.5f;

V2 Local(float x, float y) {
    return {(x - kC) / kR, (y - kC) / kR};
}

float Disc(float x, float y) {
    return Cover((Length(Local(x, y)) - 1.0f) * kR);
}
}  // namespace

// A glowing bulb: warm white sphere, a bright core and eight short rays around a bolt.
pf::Image MakeLightBall() {
    Canvas c(kBallPx, kBallPx);
    const BallTones t{Hex(0xE0A21A), Hex(0xFFD84A), Hex(0xFFF7C2), Hex(0xFFF2A0), Hex(0x7A4A08)};
    c.Draw(Disc, [&](float x, float y) { return ShadeSphere(Local(x, y), t, kR); });
    c.Draw([&](float x, float y) { return CoverSoft((Length(Local(x, y)) - 0.55f) * kR, 14.0f); },
           [](float, float) { return Hex(0xFFFFFF, 0.8f); });
    // A lightning bolt, dark so it reads on the bright ball.
    static const V2 bolt[6] = {{0.10f, -0.58f}, {-0.30f, 0.06f}, {-0.02f, 0.06f},
                               {-0.12f, 0.58f}, {0.30f, -0.08f}, {0.02f, -0.08f}};
    c.Draw([&](float x, float y) { return Cover(SdPolygon(bolt, 6, Local(x, y)) * kR); },
           [](float, float) { return Hex(0x7A3F06); });
    c.Draw([&](float x, float y) { return SphereShine(Local(x, y), kR) * 0.7f; },
           [](float, float) { return Hex(0xFFFFFF); });
    return c.ToImage(kBallPpu);
}

// A puffy grey-white cloud filling the cell, a "?" showing the colour is hidden.
pf::Image MakeCloudBall() {
    Canvas c(kBallPx, kBallPx);
    auto cloud = [](V2 p) {
        float d = SdCircle(p - V2{0, 0.12f}, 0.62f);
        d = SmoothUnion(d, SdCircle(p - V2{-0.48f, 0.22f}, 0.42f), 0.15f);
        d = SmoothUnion(d, SdCircle(p - V2{0.48f, 0.22f}, 0.42f), 0.15f);
        d = SmoothUnion(d, SdCircle(p - V2{-0.22f, -0.38f}, 0.42f), 0.15f);
        d = SmoothUnion(d, SdCircle(p - V2{0.26f, -0.34f}, 0.46f), 0.15f);
        return d;
    };
    c.Draw([&](float x, float y) { return Cover(cloud(Local(x, y)) * kR + 2.0f); },
           [](float, float) { return Hex(0x6D7A94); });
    c.Draw([&](float x, float y) { return Cover(cloud(Local(x, y)) * kR); },
           [&](float x, float y) {
               V2 p = Local(x, y);
               return Mix(Hex(0xFFFFFF), Hex(0xB9C4DA), Clamp01(0.5f + p.y * 0.7f));
           });
    // "?": an arc and a dot.
    c.Draw(
        [&](float x, float y) {
            V2 p = Local(x, y) - V2{0, -0.02f};
            float arc = std::fabs(Length(p - V2{0, -0.14f}) - 0.2f) - 0.07f;
            arc = Inter(arc, -(p.y + 0.02f - (p.x < 0 ? 0.1f : -0.3f)));
            float stem = SdSegment(p, {0.12f, 0.0f}, {0.0f, 0.16f}) - 0.07f;
            float dot = SdCircle(p - V2{0, 0.36f}, 0.08f);
            return Cover(Union(Union(arc, stem), dot) * kR);
        },
        [](float, float) { return Hex(0x4E5A78); });
    return c.ToImage(kBallPpu);
}

// A black hole: a dark disc with a violet swirl pulled into its middle and a bright rim.
pf::Image MakeBlackHoleBall() {
    Canvas c(kBallPx, kBallPx);
    c.Draw(Disc, [](float x, float y) {
        V2 p = Local(x, y);
        float r = Length(p);
        float swirl = std::atan2(p.y, p.x) * 3.0f + 9.0f * r;
        float arms = 0.5f + 0.5f * std::sin(swirl);
        Rgba base = Mix(Hex(0x05020A), Hex(0x6B2FB0), arms * Smooth(0.15f, 0.9f, r));
        return Mix(base, Hex(0xD59BFF), Smooth(0.86f, 1.0f, r) * 0.8f);
    });
    c.Draw([&](float x, float y) { return Cover((Length(Local(x, y)) - 0.22f) * kR); },
           [](float, float) { return Hex(0x000000); });
    return c.ToImage(kBallPpu);
}

// The electric liana: a green vine across the field with a crackling blue glow.
pf::Image MakeElectricLiana() {
    const int w = 1440, h = 72;
    Canvas c(w, h);
    auto vine = [&](float x, float y) {
        float cy = h * 0.5f + std::sin(x / 60.0f) * 12.0f;
        return std::fabs(y - cy);
    };
    c.Draw([&](float x, float y) { return CoverSoft(vine(x, y) - 10.0f, 14.0f) * 0.7f; },
           [](float, float) { return Hex(0x7FD8FF); });
    c.Draw([&](float x, float y) { return Cover(vine(x, y) - 6.0f); },
           [](float x, float) {
               return Mix(Hex(0x2F8A2A), Hex(0x5BC44A), 0.5f + 0.5f * std::sin(x / 17.0f));
           });
    // Sparks: short bright zigzags along the vine.
    c.Draw(
        [&](float x, float y) {
            float cy = h * 0.5f + std::sin(x / 60.0f) * 12.0f;
            float zig = cy + (static_cast<int>(x / 9.0f) % 2 ? 7.0f : -7.0f);
            float on = std::fmod(x, 180.0f) < 60.0f ? 1.0f : 0.0f;
            return on * Cover(std::fabs(y - zig) - 1.5f);
        },
        [](float, float) { return Hex(0xE8FBFF); });
    return c.ToImage(kFieldPpu);
}

// The score pickup: a gold coin with a "+".
pf::Image MakeBonusScore() {
    Canvas c(90, 90);
    const V2 o{45, 45};
    c.Draw(
        [&](float x, float y) {
            return Cover(Length(V2{x, y} - o) - 40.0f);
        },
        [](float, float) { return pal::kGoldDeep; });
    c.Draw(
        [&](float x, float y) {
            return Cover(Length(V2{x, y} - o) - 35.0f);
        },
        [&](float x, float y) {
            return Mix(pal::kGoldLight, pal::kGold, Clamp01((y - 10) / 70.0f + x * 0));
        });
    c.Draw(
        [&](float x, float y) {
            V2 p = V2{x, y} - o;
            return Cover(Union(SdBox(p, {18, 5}, 2), SdBox(p, {5, 18}, 2)));
        },
        [](float, float) { return pal::kGoldInk; });
    return c.ToImage(kFieldPpu);
}

// The liana pickup: a leaf with a spark on it.
pf::Image MakeBonusLiana() {
    Canvas c(90, 90);
    const V2 o{45, 45};
    c.Draw(
        [&](float x, float y) {
            return Cover(SdEllipse(Rotate(V2{x, y} - o, 0.7f), {38, 20}));
        },
        [](float, float) { return Hex(0x3FA83A); });
    c.Draw(
        [&](float x, float y) {
            return Cover(SdSegment(V2{x, y}, {20, 70}, {70, 20}) - 2.0f);
        },
        [](float, float) { return Hex(0x1F6A1E); });
    c.Draw(
        [&](float x, float y) {
            return CoverSoft(SdStar(V2{x, y} - o, 16.0f, 4, 3.0f), 2.0f);
        },
        [](float, float) { return Hex(0xDDF6FF); });
    return c.ToImage(kFieldPpu);
}

}  // namespace popfield::art
