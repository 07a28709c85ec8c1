// What the canvases draw: order, over the world, nine-slices and fills, and text placement.
#include "platform/render/backend.hpp"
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

// Records what a frame draws and what it hands over to get ready.
class RecordingBackend final : public RenderBackend {
  public:
    struct Quad {
        const Texture* texture;
        Rect src;
        float x, y, w, h;
        bool operator==(const Quad& o) const {
            return texture == o.texture && src.x == o.src.x && src.y == o.src.y &&
                   src.width == o.src.width && src.height == o.src.height && x == o.x && y == o.y &&
                   w == o.w && h == o.h;
        }
    };
    const char* name() const override { return "recording"; }
    int width() const override { return 720; }
    int height() const override { return 1280; }
    void Begin(Color) override { drawn.clear(), prepared.clear(), kept.clear(); }
    void DrawQuad(const QuadCmd& q) override { drawn.push_back(Of(q)); }
    void PrepareQuad(const QuadCmd& q, bool onlyKeep) override {
        (onlyKeep ? kept : prepared).push_back(Of(q));
    }
    bool Prepares() const override { return true; }
    void DrawTriangles(const Vertex2D*, int) override {}
    bool ReadPixels(Image&) override { return false; }
    static Quad Of(const QuadCmd& q) { return {q.texture, q.src, q.x, q.y, q.w, q.h}; }
    std::vector<Quad> drawn, prepared, kept;
};

TEST_F(UITest, HiddenPopupsAreMadeReadyAsTheyWillDrawOnceShown) {
    ASSERT_TRUE(Font::available());
    Camera* cam = CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    Canvas* cv = MakeCanvas();
    MakeImage(cv->transform(), "Hud", {0, 500}, {200, 50}, Color::white())->sprite =
        Sprite::Create(Solid(8, 8, Color::green()), "hud");
    UIImage* popup = MakeImage(cv->transform(), "Popup", {0, 0}, {600, 640}, Color::white());
    popup->sprite = Sprite::Create(Solid(60, 70, Color::red()), "panel");
    UIRect* r = MakeRect(popup->transform(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {0, 200}, {400, 80});
    auto* title = r->sceneObject().AddComponent<UIText>();
    title->text = "Your goal";
    title->fontSize = 46;
    UIImage* off = MakeImage(popup->transform(), "Off", {0, -200}, {100, 100}, Color::white());
    off->sprite = Sprite::Create(Solid(4, 4, Color::blue()), "off");
    off->sceneObject().SetActive(false);
    popup->sceneObject().SetActive(false);

    RecordingBackend out;
    Renderer::SetBackend(&out);
    Frames();
    // The first frame draws the shown part only and makes the hidden popup ready, without the
    // part of it that stays switched off.
    ASSERT_EQ(out.drawn.size(), 1u);
    const auto prepared = out.prepared;
    ASSERT_GE(prepared.size(), 2u);
    for (const auto& q : prepared) EXPECT_NE(q.texture, off->sprite->texture().get());
    // Later frames only keep it ready.
    Frames();
    EXPECT_TRUE(out.prepared.empty());
    EXPECT_EQ(out.kept, prepared);

    // Shown, it draws exactly what was made ready.
    popup->sceneObject().SetActive(true);
    Frames();
    ASSERT_EQ(out.drawn.size(), prepared.size() + 1);
    EXPECT_EQ(std::vector<RecordingBackend::Quad>(out.drawn.begin() + 1, out.drawn.end()),
              prepared);
    Renderer::SetBackend(nullptr);
}

TEST_F(UITest, APopupMadeReadyDrawsTheSamePixels) {
    ASSERT_TRUE(Font::available());
    Camera* cam = CreateObject("cam")->AddComponent<Camera>();
    cam->backgroundColor = Color::black();
    Canvas* cv = MakeCanvas();
    // A picture stretched on one axis and scaled on both, and a line of text.
    Image pic(60, 70);
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < 60; ++x) {
            uint8_t* p = pic.at(x, y);
            p[0] = static_cast<uint8_t>(x * 4), p[1] = static_cast<uint8_t>(y * 3), p[2] = 90;
            p[3] = static_cast<uint8_t>(128 + x);
        }
    UIImage* popup = MakeImage(cv->transform(), "Popup", {0, 0}, {60, 640}, Color::white());
    popup->sprite = Sprite::Create(pic, "panel");
    MakeImage(popup->transform(), "Scaled", {150, 0}, {333, 97}, Color::white())->sprite =
        popup->sprite;
    UIRect* r = MakeRect(popup->transform(), "Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                         {0, 200}, {400, 80});
    auto* title = r->sceneObject().AddComponent<UIText>();
    title->text = "Your goal";
    title->fontSize = 46;
    title->outline = true;

    // Drawn straight away on one renderer; hidden for a frame first on another.
    auto direct = CreateSoftwareBackend(720, 1280);
    Renderer::SetBackend(direct.get());
    Frames();
    Image want;
    ASSERT_TRUE(direct->ReadPixels(want));

    popup->sceneObject().SetActive(false);
    cv->hiddenPrepared = false;
    auto ready = CreateSoftwareBackend(720, 1280);
    Renderer::SetBackend(ready.get());
    Frames();
    Image hidden;
    ASSERT_TRUE(ready->ReadPixels(hidden));
    EXPECT_TRUE(Near(ScreenPixel(hidden, {360, 640}), Color::black()));
    popup->sceneObject().SetActive(true);
    Frames();
    Image got;
    ASSERT_TRUE(ready->ReadPixels(got));
    EXPECT_EQ(got.rgba, want.rgba);
    Renderer::SetBackend(nullptr);
}

}  // namespace
}  // namespace pf::test
