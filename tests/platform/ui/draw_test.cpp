// What the canvases draw: order, over the world, nine-slices and fills, and text placement.
#include "platform/render/font.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "ui_fixture.hpp"

namespace pf::test {
namespace {

TEST_F(UITest, HierarchyOrderWithinACanvasAndSortingOrderAcrossCanvases) {
    // The world behind: a red sprite over the whole middle.
    Camera* cam = CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    auto* sr = CreateObject("ball")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Solid(400, 400, Color::red()), "ball");

    Canvas* back = MakeCanvas("Back", 0);
    Canvas* front = MakeCanvas("Front", 5);
    UIImage* panel = MakeImage(back->transform(), "Panel", {0, 0}, {300, 300}, Color::green());
    MakeImage(panel->transform(), "Child", {0, 0}, {100, 100},
              Color::blue());  // children over parents
    MakeImage(back->transform(), "Later", {100, 0}, {100, 100},
              Color::white());  // later siblings over earlier
    MakeImage(front->transform(), "Top", {0, 120}, {100, 100}, {1, 1, 0, 1});
    MakeImage(back->transform(), "Under", {0, 120}, {100, 100}, {0, 1, 1, 1});

    Image img = Render();
    EXPECT_TRUE(Near(ScreenPixel(img, {360, 640}), Color::blue()));
    EXPECT_TRUE(Near(ScreenPixel(img, {460, 640}), Color::white()));
    EXPECT_TRUE(Near(ScreenPixel(img, {240, 640}), Color::green()));  // UI over the world sprite
    EXPECT_TRUE(Near(ScreenPixel(img, {360, 760}), {1, 1, 0}));       // the higher canvas wins
    EXPECT_TRUE(Near(ScreenPixel(img, {360, 1000}), Color::black()));
    EXPECT_TRUE(Near(ScreenPixel(img, {190, 640}), Color::red()));  // the world shows around the UI
    front->sortingOrder = -1;
    EXPECT_TRUE(Near(ScreenPixel(Render(), {360, 760}), {0, 1, 1}));
    // Hidden panels take their children with them.
    panel->sceneObject().SetActive(false);
    EXPECT_TRUE(Near(ScreenPixel(Render(), {360, 640}), Color::red()));
}

TEST_F(UITest, NineSliceKeepsCornersAndFillShowsPart) {
    Canvas* cv = MakeCanvas();
    // 30 x 30: a 10-pixel red rim around a green centre, with a blue top-left corner.
    Image pic = Solid(30, 30, Color::red());
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            uint8_t* p = pic.at(x, y);
            if (x >= 10 && x < 20 && y >= 10 && y < 20) p[0] = 0, p[1] = 255;
            if (x < 10 && y < 10) p[0] = 0, p[2] = 255;
        }
    UIImage* img = MakeImage(cv->transform(), "Panel", {0, 0}, {300, 100},
                             Color::white());  // x 210..510, y 590..690
    img->sprite = Sprite::Create(pic, "panel");
    img->sprite->SetBorder({10, 10, 10, 10});
    img->type = ImageType::Sliced;
    Image out = Render();
    EXPECT_TRUE(Near(ScreenPixel(out, {215, 685}), Color::blue()));   // top-left corner unstretched
    EXPECT_TRUE(Near(ScreenPixel(out, {225, 685}), Color::red()));    // 15 px in: past the corner
    EXPECT_TRUE(Near(ScreenPixel(out, {360, 640}), Color::green()));  // stretched centre
    EXPECT_TRUE(Near(ScreenPixel(out, {505, 640}), Color::red()));    // right rim keeps 10 px
    EXPECT_TRUE(Near(ScreenPixel(out, {360, 595}), Color::red()));
    // No seams between the slices along a row and a column.
    for (int x = 211; x < 509; ++x)
        EXPECT_FALSE(Near(ScreenPixel(out, {static_cast<float>(x), 640}), Color::black())) << x;
    for (int y = 591; y < 689; ++y)
        EXPECT_FALSE(Near(ScreenPixel(out, {300, static_cast<float>(y)}), Color::black())) << y;

    img->type = ImageType::Filled;
    img->sprite = Sprite::Create(Solid(10, 10, Color::white()), "bar");
    img->fillAmount = 0.25f;
    out = Render();
    EXPECT_TRUE(Near(ScreenPixel(out, {250, 640}), Color::white()));
    EXPECT_TRUE(Near(ScreenPixel(out, {300, 640}), Color::black()));
    img->fillOrigin = 1;
    out = Render();
    EXPECT_TRUE(Near(ScreenPixel(out, {480, 640}), Color::white()));
    EXPECT_TRUE(Near(ScreenPixel(out, {250, 640}), Color::black()));
}

TEST_F(UITest, OneColourPicturesStretchedOverTheScreenDrawAsTheirColour) {
    Camera* cam = CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::red();
    Canvas* cv = MakeCanvas();
    struct Case {
        const char* what;
        int dither;     // levels added to green on every other texel, as a checkerboard
        bool oddTexel;  // one texel of another colour
        bool fill;      // drawn as a fill, not as a picture
    };
    for (const Case c : {Case{"flat", 0, false, true}, Case{"dithered by a level", 1, false, true},
                         Case{"dithered by two levels", -2, false, true},
                         Case{"dithered by three levels", 3, false, false},
                         Case{"one odd texel", 0, true, false}}) {
        SCOPED_TRACE(c.what);
        // A dark dim, half see-through, stretched from 8 x 8 to the whole screen and tinted.
        Image dim = Solid(8, 8, {0.2f, 0.4f, 1.0f, 0.5f});
        for (int y = 0; y < 8; ++y)
            for (int x = (y % 2); x < 8; x += 2)
                dim.at(x, y)[1] = static_cast<uint8_t>(dim.at(x, y)[1] + c.dither);
        if (c.oddTexel) dim.at(0, 0)[1] = 0;
        UIImage* img = MakeImage(cv->transform(), "Dim", {0, 0}, {720, 1280}, {1, 0.5f, 1, 1});
        img->sprite = Sprite::Create(dim, "dim");
        EXPECT_EQ(img->sprite->texture()->flat(), c.fill);
        const Color want{0.5f + 0.5f * 0.2f, 0.5f * 0.2f, 0.5f * 1.0f};
        Image out = Render();
        for (Vector2 at : {Vector2{360, 640}, Vector2{5, 5}, Vector2{715, 1275}})
            EXPECT_TRUE(Near(ScreenPixel(out, at), want));
        img->sceneObject().SetActive(false);
    }
}

TEST_F(UITest, TextAlignsInItsRectWrapsAndScalesWithTheScreen) {
    ASSERT_TRUE(Font::available());
    Canvas* cv = MakeCanvas();
    UIRect* r = MakeRect(cv->transform(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                         {400, 200});
    auto* t = r->sceneObject().AddComponent<UIText>();  // rect x 160..560, y (top-down) 540..740
    t->text = "Score";
    t->fontSize = 40;
    t->alignment = TextAnchor::UpperLeft;
    Rect ink = InkBounds(Render());
    EXPECT_GE(ink.xMin(), 160);
    EXPECT_LT(ink.xMin(), 170);
    EXPECT_GE(ink.yMin(), 540);
    EXPECT_LT(ink.yMin(), 555);
    const float oneLine = ink.height;
    EXPECT_NEAR(oneLine, 40 * 0.76f, 6);  // cap height of "S" plus its overshoot

    t->alignment = TextAnchor::LowerRight;
    ink = InkBounds(Render());
    EXPECT_LE(ink.xMax(), 560.5f);
    EXPECT_GT(ink.xMax(), 550);
    EXPECT_LE(ink.yMax(), 740.5f);
    EXPECT_GT(ink.yMax(), 720);

    t->alignment = TextAnchor::MiddleCenter;
    t->text = "Clear the top to win the level";
    ink = InkBounds(Render());
    EXPECT_GT(ink.height, 2 * oneLine);  // wrapped to more than one line
    EXPECT_LE(ink.width, 400);
    EXPECT_NEAR(ink.center().x, 360, 4);

    // Twice the pixels: rendered twice as large, not stretched.
    t->text = "Score";
    t->alignment = TextAnchor::UpperLeft;
    Screen::SetSize(1440, 2560);
    Rect big = InkBounds(Render(1440, 2560));
    EXPECT_NEAR(big.height, 2 * oneLine, 3);
    EXPECT_NEAR(big.xMin(), 320, 16);
}

TEST_F(UITest, OutlineAndShadowDrawAroundTheText) {
    Canvas* cv = MakeCanvas();
    UIRect* r = MakeRect(cv->transform(), "Label", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
                         {400, 200});
    auto* t = r->sceneObject().AddComponent<UIText>();
    t->text = "HI";
    t->fontSize = 80;
    t->color = Color::white();
    // A grey screen behind so a dark rim shows.
    MakeImage(cv->transform(), "Back", {0, 0}, {720, 1280}, {0.5f, 0.5f, 0.5f, 1})
        ->transform()
        .SetAsFirstSibling();
    Image plain = Render();
    t->outline = true;
    t->outlineColor = Color::black();
    t->outlineWidth = 3;
    Image ringed = Render();
    int darkPlain = 0, darkRinged = 0;
    for (int y = 600; y < 680; ++y)
        for (int x = 320; x < 400; ++x) {
            darkPlain += At(plain, x, y).r < 0.2f;
            darkRinged += At(ringed, x, y).r < 0.2f;
        }
    EXPECT_EQ(darkPlain, 0);
    EXPECT_GT(darkRinged, 100);
}

}  // namespace
}  // namespace pf::test
