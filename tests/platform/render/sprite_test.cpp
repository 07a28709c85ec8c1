// Sampling a sprite's colour, sprites from part of a texture, and the library of named sprites.
#include "render_fixture.hpp"

namespace pf::test {
namespace {

// 4 x 4: bottom left red, bottom right green, top left blue, top right white (rows top down).
Image Quadrants() {
    Image img(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            bool top = y < 2, right = x >= 2;
            Color c = top ? (right ? Color::white() : Color::blue())
                          : (right ? Color::green() : Color::red());
            uint8_t* p = img.at(x, y);
            p[0] = ToByte(c.r), p[1] = ToByte(c.g), p[2] = ToByte(c.b), p[3] = 255;
        }
    return img;
}

TEST(SpriteSample, ReturnsThePaintedColourBilinearFromTheBottomLeft) {
    auto s = Sprite::Create(Quadrants(), "q");
    struct Case {
        float u, v;
        Color expect;
    } cases[] = {
        {0.125f, 0.125f, Color::red()},     // a texel centre, bottom left
        {0.875f, 0.125f, Color::green()},   // bottom right
        {0.125f, 0.875f, Color::blue()},    // top left
        {0.6f, 0.6f, {0.82f, 0.9f, 0.9f}},  // 0.9 of the way into the upper right texel each way
        {0.5f, 0.125f, {0.5f, 0.5f, 0}},    // half way between red and green
        {0.0f, 0.0f, Color::red()},         // clamped at the edge
        {1.0f, 1.0f, Color::white()},
    };
    for (const Case& c : cases) {
        Color got = s->Sample(c.u, c.v);
        EXPECT_TRUE(Near(got, c.expect, 0.02f)) << c.u << "," << c.v << " got " << Str(got);
        EXPECT_NEAR(got.a, 1, 1e-4f);
    }
}

TEST(SpriteSample, PartOfATextureSamplesWithinItsRect) {
    auto tex = Texture::Create(Quadrants(), "q");
    // The right half (texels x 2..3), all rows.
    auto right = Sprite::Create(tex, Rect(2, 0, 2, 4), {0.5f, 0.5f}, 100, "right");
    EXPECT_TRUE(Near(right->Sample(0.25f, 0.125f), Color::green()));
    EXPECT_TRUE(Near(right->Sample(0.25f, 0.875f), Color::white()));
    EXPECT_NEAR(right->size().x, 0.02f, 1e-6f);
    EXPECT_NEAR(right->size().y, 0.04f, 1e-6f);
}

// A backend that takes the pixels leaves the size for layout, samples clear and stops the
// software renderer drawing from nothing; a new image brings them back.
TEST(TextureTakePixels, HandsOverTheBytesKeepsTheSizeAndSetImageRestores) {
    auto tex = Texture::Create(Quadrants(), "q");
    const std::vector<uint8_t> painted = tex->image().rgba;
    const uint32_t version = tex->version();
    EXPECT_FALSE(tex->pixelsTaken());
    EXPECT_EQ(tex->TakePixels(), painted);
    EXPECT_TRUE(tex->pixelsTaken());
    EXPECT_TRUE(tex->image().rgba.empty());
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 4);
    EXPECT_EQ(tex->version(), version);
    EXPECT_EQ(tex->GetPixel(0, 0).a, 0.0f);
    EXPECT_EQ(tex->GetPixelBilinear(0.5f, 0.5f).a, 0.0f);

    tex->SetImage(Quadrants());
    EXPECT_FALSE(tex->pixelsTaken());
    EXPECT_GT(tex->version(), version);
    Color c = tex->GetPixel(0, 0);
    EXPECT_NEAR(c.r, 1.0f, 1e-3f);
    EXPECT_NEAR(c.a, 1.0f, 1e-3f);
}

TEST(SpriteLibraryTest, RegisterOnceGetByNameMissingLogsOnce) {
    SpriteLibrary::Clear();
    Image img = Solid(20, 10, Color::red(), 50);
    img.pivotX = 0.25f;
    auto s = SpriteLibrary::Register("ball_red", img);
    EXPECT_EQ(SpriteLibrary::Get("ball_red"), s);
    EXPECT_EQ(s->pixelsPerUnit(), 50);
    EXPECT_EQ(s->pivot().x, 0.25f);
    EXPECT_NEAR(s->size().x, 0.4f, 1e-6f);
    {
        LogCapture log;
        EXPECT_EQ(SpriteLibrary::Get("ball_pink"), nullptr);
        EXPECT_EQ(SpriteLibrary::Get("ball_pink"), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.Has("ball_pink"));
    }
    // Kept across an engine reset; a new registration replaces the old one.
    Engine::Reset();
    auto s2 = SpriteLibrary::Register("ball_red", Solid(4, 4, Color::blue()));
    EXPECT_EQ(SpriteLibrary::Get("ball_red"), s2);
    EXPECT_TRUE(Near(SpriteLibrary::Get("ball_red")->Sample(0.5f, 0.5f), Color::blue()));
    SpriteLibrary::Clear();
}

TEST(SpriteLibraryTest, DropUnusedLetsGoOnlyOfRemakeableSpritesNothingElseHolds) {
    SpriteLibrary::Clear();
    auto held = SpriteLibrary::Register("held", Solid(2, 2, Color::red()));
    SpriteLibrary::Register("loose", Solid(2, 2, Color::red()));
    SpriteLibrary::Register("made_in_code", Solid(2, 2, Color::red()));
    const size_t dropped =
        SpriteLibrary::DropUnused([](const std::string& n) { return n != "made_in_code"; });
    EXPECT_EQ(dropped, 1u);
    EXPECT_TRUE(SpriteLibrary::Has("held"));
    EXPECT_FALSE(SpriteLibrary::Has("loose"));
    EXPECT_TRUE(SpriteLibrary::Has("made_in_code"));
    // Once its holder lets go, it goes too.
    held.reset();
    EXPECT_EQ(SpriteLibrary::DropUnused([](const std::string&) { return true; }), 2u);
    EXPECT_TRUE(SpriteLibrary::Names().empty());
}

}  // namespace
}  // namespace pf::test
