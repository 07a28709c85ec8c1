// Rect layout: anchors, pivots, offsets in the 720 x 1280 reference scaled to the screen,
// parents' rectangles, resizes, and world canvases.
#include "ui_fixture.hpp"

namespace pf::test {
namespace {

struct LayoutCase {
    const char* what;
    int w, h;
    Vector2 aMin, aMax, pivot, pos, size;
    Rect expect;  // screen pixels, origin bottom left
};

TEST_F(UITest, AnchorsPivotAndOffsetsOnScreensOfEveryShape) {
    // Wide 1280 x 720: scale min(1280/720, 720/1280) = 0.5625, the canvas is 2275.6 x 1280 units.
    const float k = 0.5625f, cw = 1280 / k;
    const LayoutCase cases[] = {
        {"centred",
         720,
         1280,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {200, 100},
         {260, 590, 200, 100}},
        {"offset from the centre",
         720,
         1280,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {30, -40},
         {200, 100},
         {290, 550, 200, 100}},
        {"top-left corner",
         720,
         1280,
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 50},
         {20, 1200, 100, 50}},
        {"top-left on a 2x screen",
         1440,
         2560,
         {0, 1},
         {0, 1},
         {0, 1},
         {20, -30},
         {100, 50},
         {40, 2400, 200, 100}},
        {"pivot at the right",
         720,
         1280,
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {1, 0.5f},
         {0, 0},
         {200, 100},
         {160, 590, 200, 100}},
        {"stretched along the bottom, wide",
         1280,
         720,
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {-40, 60},
         {20 * k, 10 * k, (cw - 40) * k, 60 * k}},
        {"bottom-right corner, wide",
         1280,
         720,
         {1, 0},
         {1, 0},
         {1, 0},
         {-10, 10},
         {100, 100},
         {1280 - 110 * k, 10 * k, 100 * k, 100 * k}},
        {"full stretch with margins, tall phone",
         1080,
         2400,
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-100, -100},
         {75, 75, 930, 2250}},  // scale 1.5, canvas 720 x 1600
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Screen::SetSize(c.w, c.h);
        Canvas* cv = MakeCanvas();
        UIRect* r = MakeRect(cv->transform(), "e", c.aMin, c.aMax, c.pivot, c.pos, c.size);
        UI::LayoutCanvases(c.w, c.h);
        ExpectRect(r->screenRect(), c.expect, 0.1f);
        EXPECT_NEAR(r->anchoredPosition().x, c.pos.x, 1e-3f);
        EXPECT_NEAR(r->anchoredPosition().y, c.pos.y, 1e-3f);
    }
}

TEST_F(UITest, ChildrenLayOutInTheirParentAndFollowItsSize) {
    Canvas* cv = MakeCanvas();
    UIRect* panel = MakeRect(cv->transform(), "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f},
                             {0, 100}, {400, 300});
    // A bar along the panel's top with 10 units of margin, and a badge on its bottom-right corner.
    UIRect* bar =
        MakeRect(panel->transform(), "Bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-20, 40});
    UIRect* badge =
        MakeRect(panel->transform(), "Badge", {1, 0}, {1, 0}, {0.5f, 0.5f}, {0, 0}, {30, 30});
    ExpectRect(panel->screenRect(), {160, 590, 400, 300});
    ExpectRect(bar->screenRect(), {170, 840, 380, 40});
    ExpectRect(badge->screenRect(), {545, 575, 30, 30});
    // The panel grows: the bar still spans it, the badge still sits on its corner.
    panel->SetSizeDelta({600, 400});
    ExpectRect(bar->screenRect(), {70, 890, 580, 40});
    ExpectRect(badge->screenRect(), {645, 525, 30, 30});
    EXPECT_NEAR(badge->anchoredPosition().x, 0, 1e-3f);
    // A new pivot keeps the panel's anchored position (its pivot point stays put).
    panel->SetPivot({0, 0});
    ExpectRect(panel->screenRect(), {360, 740, 600, 400});
    ExpectRect(badge->screenRect(), {945, 725, 30, 30});
    // Moving the Transform moves the element; its anchored position follows.
    panel->transform().Translate({-10, 0, 0});
    EXPECT_NEAR(panel->anchoredPosition().x, -10, 1e-3f);
    EXPECT_NEAR(badge->screenRect().x, 935, 0.05f);
}

TEST_F(UITest, ElementsMadeInsideASceneBuildLayOutInTheCanvas) {
    // Scene and template builds wake everything at the end: the canvas too.
    Screen::SetSize(1280, 720);
    Engine::Get().BeginBuild();
    Canvas* cv = MakeCanvas();
    UIRect* corner =
        MakeRect(cv->transform(), "Pause", {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 100});
    UIRect* bar = MakeRect(cv->transform(), "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 100});
    Engine::Get().EndBuild();
    Frames();
    const float k = 0.5625f;
    ExpectRect(corner->screenRect(), {1280 - 120 * k, 720 - 120 * k, 100 * k, 100 * k}, 0.1f);
    ExpectRect(bar->screenRect(), {0, 0, 1280, 100 * k}, 0.1f);
}

TEST_F(UITest, WindowResizeKeepsAnchoredPositions) {
    Canvas* cv = MakeCanvas();
    UIRect* topRight =
        MakeRect(cv->transform(), "Pause", {1, 1}, {1, 1}, {1, 1}, {-16, -16}, {80, 80});
    UIRect* bottomBar =
        MakeRect(cv->transform(), "Bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120});
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{1440, 2560}, std::pair{720, 1280}}) {
        Screen::SetSize(w, h);
        Frames();
        const float s = std::min(w / 720.0f, h / 1280.0f);
        ExpectRect(topRight->screenRect(), {w - 96 * s, h - 96 * s, 80 * s, 80 * s}, 0.1f);
        ExpectRect(bottomBar->screenRect(), {0, 0, static_cast<float>(w), 120 * s}, 0.1f);
    }
    EXPECT_NEAR(topRight->anchoredPosition().x, -16, 1e-3f);
    EXPECT_NEAR(topRight->anchoredPosition().y, -16, 1e-3f);
}

TEST_F(UITest, NativeSizeFollowsTheSpritesPixels) {
    Canvas* cv = MakeCanvas();
    UIImage* img = MakeImage(cv->transform(), "icon", {0, 0}, {10, 10}, Color::white());
    Image pic = Solid(64, 32, Color::white());
    img->sprite = Sprite::Create(pic, "icon");
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), Vector2(64, 32));
    pic.pixelsPerUnit = 200;  // a sharper picture for the same size
    img->sprite = Sprite::Create(pic, "icon2");
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->size(), Vector2(32, 16));
}

TEST_F(UITest, WorldCanvasIsPlacedByItsTransform) {
    SceneObject* camObj = CreateObject("cam");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    Camera* cam = camObj->AddComponent<Camera>();
    Canvas* cv = MakeCanvas("CanvasScore");
    cv->renderMode = CanvasMode::WorldSpace;
    cv->transform().SetLocalScale({0.01f, 0.01f, 1});  // 100 canvas units a world unit
    cv->SetSizeDelta({800, 1400});
    // A popup put at a world point, keeping it when moved under the canvas.
    SceneObject* pop = CreateObject("popup");
    pop->transform().SetPosition({2, 3, 0});
    UIRect* r = pop->AddComponent<UIRect>();
    r->SetSizeDelta({100, 50});
    pop->transform().SetParent(&cv->transform(), true);
    pop->transform().SetLocalScale({1, 1, 1});
    Vector3 c = cam->WorldToScreenPoint({2, 3, 0});
    ExpectRect(r->screenRect(), {c.x - 45, c.y - 22.5f, 90, 45},
               0.1f);  // 1 unit x 0.5 at 90 px a unit
    EXPECT_TRUE(r->ContainsScreenPoint({c.x + 40, c.y}));
    EXPECT_FALSE(r->ContainsScreenPoint({c.x + 50, c.y}));
}

}  // namespace
}  // namespace pf::test
