// The level map's own pieces: the stone button of a locked level, the padlock badge beside it
// and the marker that floats over the furthest level open. The meadow and the open button are
// with the other backgrounds in field.cpp.
#include "content/art/pictures.hpp"
#include "content/art/style.hpp"

namespace popfield::art {

// A locked level: the button's shape in lilac stone with a chiselled rim, no number of its
// own (the map writes it on top in the locked colour).
pf::Image MakeMapButtonLocked() {
    const int s = 162;
    Canvas c(s, s);
    Canvas b(s, s);
    const V2 o{81, 77};
    auto rim = [&](float x, float y) { return Length(V2{x, y} - o) - 72.0f; };
    b.Draw(
        0, 0, s, s, [&](float x, float y) { return Cover(rim(x, y)); },
        [&](float x, float y) {
            V2 d = V2{x, y} - o;
            float r = std::max(Length(d), 1e-3f);
            float side = -(d.x * 0.5f + d.y * 0.85f) / r;
            Rgba col = Mix(Hex(0x5C566C), Hex(0xBDB6CA), Clamp01(0.5f + side * 0.45f));
            return Mix(Hex(0x2E2A3A), col, Smooth(0.4f, 2.2f, -rim(x, y)));
        });
    auto disc = [&](float x, float y) { return Length(V2{x, y} - o) - 60.0f; };
    Gloss g;
    g.top = Hex(0x9A90AC);
    g.bottom = Hex(0x554C66);
    g.outline = Hex(0x2E2A3A);
    g.outlineW = 3;
    g.bevel = 10;
    g.gloss = 0.18f;
    DrawGlossy(b, o.x - 60, o.y - 60, o.x + 60, o.y + 60, disc, g);
    // Speckles of the stone.
    b.Draw(
        o.x - 60, o.y - 60, o.x + 60, o.y + 60,
        [&](float x, float y) {
            if (disc(x, y) > -4) return 0.0f;
            return Smooth(0.7f, 0.85f, ValueNoise(x / 4.0f, y / 4.0f, 41u)) * 0.35f;
        },
        [](float, float) { return Hex(0x3E3650); });
    c.ShadowOf(b, 0, 5, 4, pal::kShadow);
    c.Over(b);
    return c.ToImage(kFieldPpu);
}

// Padlock badge: gold body on a round plum backing, readable at half a unit.
pf::Image MakeMapLock() {
    const int s = 96;
    Canvas c(s, s);
    Canvas l(s, s);
    const V2 o{48, 48};
    Gloss back;
    back.top = Hex(0x7A3F8A);
    back.bottom = pal::kPlumDeep;
    back.outline = Hex(0x24102C);
    back.outlineW = 3;
    back.bevel = 6;
    back.gloss = 0.3f;
    auto disc = [&](float x, float y) { return Length(V2{x, y} - o) - 42.0f; };
    DrawGlossy(l, 4, 4, 92, 92, disc, back);
    auto lock = [&](float x, float y) {
        V2 p = V2{x, y} - o;
        float body = SdBox(p - V2{0, 9}, {19, 15}, 5);
        float ring = std::max(std::fabs(Length(p - V2{0, -5}) - 12.0f) - 4.0f, p.y - 2.0f);
        float legs = std::max(std::fabs(std::fabs(p.x) - 12.0f) - 4.0f, std::fabs(p.y + 1) - 4.0f);
        return std::min(body, std::min(ring, legs));
    };
    Gloss g;
    g.top = Hex(0xFFF0B0);
    g.bottom = Hex(0xE8A42C);
    g.outline = Hex(0x6A3A10);
    g.outlineW = 3;
    g.bevel = 4;
    g.gloss = 0.35f;
    DrawGlossy(l, 22, 18, 74, 80, lock, g);
    l.Draw(
        [&](float x, float y) {
            V2 p = V2{x, y} - o - V2{0, 7};
            return Cover(std::min(Length(p) - 4.0f, SdBox(p - V2{0, 5}, {1.8f, 5})));
        },
        [](float, float) { return Hex(0x6A3A10); });
    c.ShadowOf(l, 0, 3, 3, pal::kShadow);
    c.Over(l);
    return c.ToImage(kFieldPpu);
}

// The player's marker: a berry map pin holding a gold star, pointing down at the level.
pf::Image MakeMapMarker() {
    const int w = 128, h = 160;
    Canvas c(w, h);
    Canvas m(w, h);
    const V2 o{64, 58};
    auto pin = [&](float x, float y) {
        V2 p = V2{x, y} - o;
        float head = Length(p) - 50.0f;
        // The tip: a triangle under the head, rounded into it.
        static const V2 tri[3] = {{-34, 30}, {34, 30}, {0, 96}};
        float tip = SdPolygon(tri, 3, p) - 2.0f;
        return SmoothUnion(head, tip, 8.0f);
    };
    Gloss g;
    g.top = Hex(0xFF6F9A);
    g.bottom = pal::kBerryDeep;
    g.outline = Hex(0x4A0E2A);
    g.outlineW = 4;
    g.bevel = 8;
    g.gloss = 0.45f;
    g.glossEnd = 0.4f;
    DrawGlossy(m, 8, 4, 120, 158, pin, g);
    // A cream window with the star.
    m.Fill(
        o.x - 36, o.y - 36, o.x + 36, o.y + 36,
        [&](float x, float y) {
            return Length(V2{x, y} - o) - 33.0f;
        },
        [&](float, float y) {
            return Mix(pal::kCream, pal::kCreamDeep, Clamp01((y - o.y + 33) / 66));
        });
    Gloss sg;
    sg.top = pal::kGoldLight;
    sg.bottom = pal::kGoldDeep;
    sg.outline = pal::kGoldInk;
    sg.outlineW = 3;
    sg.bevel = 5;
    sg.gloss = 0.4f;
    auto star = [&](float x, float y) { return SdRoundStar(V2{x, y} - o - V2{0, 2}, 26, 4); };
    DrawGlossy(m, o.x - 28, o.y - 28, o.x + 28, o.y + 28, star, sg);
    c.ShadowOf(m, 0, 5, 5, pal::kShadow);
    c.Over(m);
    return c.ToImage(kFieldPpu);
}

}  // namespace popfield::art
