// World drawing read back from both software backends: what lands on top, where a sprite
// lands and how big, flips and turns, lines, and what must not be drawn.
#include "platform/render/line_renderer.hpp"
#include "render_fixture.hpp"

namespace pf::test {
namespace {

struct Layered {
    const char* layer;
    int order;
    float z;
};
struct OrderCase {
    const char* what;
    Layered red, green;  // red is created first
    bool redOnTop;
};

class DrawOrderTest : public BackendTest {};

TEST_P(DrawOrderTest, LayerThenOrderThenDepthDecideWhatIsOnTop) {
    const OrderCase cases[] = {
        {"higher order in the same layer", {"Default", 5, 0}, {"Default", 2, 0}, true},
        {"a higher layer beats a higher order", {"Front", -10, 0}, {"Default", 50, 0}, true},
        {"a layer set below Default", {"Back", 100, 0}, {"Default", 0, 0}, false},
        {"same order: nearer (smaller z) on top", {"Default", 0, -1}, {"Default", 0, 2}, true},
        {"same order: farther below even if made later",
         {"Default", 0, 3},
         {"Default", 0, 1},
         false},
        {"all equal: the later one on top", {"Default", 0, 0}, {"Default", 0, 0}, false},
    };
    for (const OrderCase& c : cases) {
        Engine::Reset();
        SortingLayer::ResetState();
        SortingLayer::Add("Front");
        SortingLayer::SetOrder({"Back", "Default", "Front"});
        Camera* cam = MakeCamera();
        auto* red = MakeSprite("red", Solid(100, 100, Color::red()), {0, 0, c.red.z});
        red->SetSortingLayerName(c.red.layer);
        red->sortingOrder = c.red.order;
        auto* green = MakeSprite("green", Solid(100, 100, Color::green()), {0.3f, 0, c.green.z});
        green->SetSortingLayerName(c.green.layer);
        green->sortingOrder = c.green.order;
        auto b = backend();
        Image img = Render(*b);
        int x, y;
        PixelOf(*cam, {0.15f, 0, 0}, 720, 1280, x, y);
        Color top = At(img, x, y);
        EXPECT_TRUE(Near(top, c.redOnTop ? Color::red() : Color::green()))
            << c.what << ": got " << Str(top);
    }
}

TEST_P(DrawOrderTest, DisabledInactiveAndDestroyedSpritesAreNotDrawn) {
    Camera* cam = MakeCamera();
    auto* a = MakeSprite("a", Solid(50, 50, Color::red()), {-2, 0, 0});
    auto* b = MakeSprite("b", Solid(50, 50, Color::green()), {0, 0, 0});
    auto* c = MakeSprite("c", Solid(50, 50, Color::blue()), {2, 0, 0});
    a->SetEnabled(false);
    b->sceneObject().SetActive(false);
    Destroy(&c->sceneObject());
    Frames(1);
    auto out = backend();
    Image img = Render(*out);
    for (float wx : {-2.0f, 0.0f, 2.0f}) {
        int x, y;
        PixelOf(*cam, {wx, 0, 0}, 720, 1280, x, y);
        EXPECT_TRUE(Near(At(img, x, y), Color::black())) << "at x = " << wx;
    }
    // Switched back on, it shows again.
    a->SetEnabled(true);
    img = Render(*out);
    int x, y;
    PixelOf(*cam, {-2, 0, 0}, 720, 1280, x, y);
    EXPECT_TRUE(Near(At(img, x, y), Color::red()));
}

// Extent of pixels of one colour along a row or column through (x, y).
int RunLength(const Image& img, int x, int y, int dx, int dy, Color c) {
    int n = 0;
    for (int i = x, j = y;
         i >= 0 && j >= 0 && i < img.width && j < img.height && Near(At(img, i, j), c, 0.1f);
         i += dx, j += dy)
        ++n;
    return n;
}

TEST_P(DrawOrderTest, SpriteSizePivotScaleFlipAndTurn) {
    Camera* cam = MakeCamera();
    const int W = 720, H = 1280;
    ASSERT_FLOAT_EQ(cam->PixelsPerUnit(W, H), 90.0f);
    // Left half red, right half blue; 100 px at 100 px per unit = 1 unit = 90 output pixels.
    Image img(100, 100);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            uint8_t* p = img.at(x, y);
            p[0] = x < 50 ? 255 : 0, p[1] = 0, p[2] = x < 50 ? 0 : 255, p[3] = 255;
        }
    auto* s = MakeSprite("s", img, {1, 2, 0});
    auto out = backend(W, H);

    int cx, cy;
    PixelOf(*cam, {1, 2, 0}, W, H, cx, cy);
    Image pic = Render(*out);
    EXPECT_TRUE(Near(At(pic, cx - 20, cy), Color::red()));
    EXPECT_TRUE(Near(At(pic, cx + 20, cy), Color::blue()));
    EXPECT_NEAR(RunLength(pic, cx - 1, cy, -1, 0, Color::red()) +
                    RunLength(pic, cx, cy, 1, 0, Color::blue()),
                90, 2);
    EXPECT_NEAR(RunLength(pic, cx - 20, cy, 0, -1, Color::red()) +
                    RunLength(pic, cx - 20, cy + 1, 0, 1, Color::red()),
                90, 2);

    // Scale 2 doubles it; flipX swaps the halves.
    s->transform().SetLocalScale({2, 2, 1});
    s->flipX = true;
    pic = Render(*out);
    EXPECT_TRUE(Near(At(pic, cx - 60, cy), Color::blue()));
    EXPECT_TRUE(Near(At(pic, cx + 60, cy), Color::red()));
    EXPECT_NEAR(RunLength(pic, cx - 60, cy, 0, -1, Color::blue()) +
                    RunLength(pic, cx - 60, cy + 1, 0, 1, Color::blue()),
                180, 3);

    // A turn of 90 degrees (counter-clockwise) puts the left half at the bottom.
    s->transform().SetLocalScale({1, 1, 1});
    s->flipX = false;
    s->transform().SetEulerAngles({0, 0, 90});
    pic = Render(*out);
    EXPECT_TRUE(Near(At(pic, cx, cy + 20), Color::red())) << Str(At(pic, cx, cy + 20));
    EXPECT_TRUE(Near(At(pic, cx, cy - 20), Color::blue())) << Str(At(pic, cx, cy - 20));

    // Pivot at the bottom left: the sprite extends up and right from the position.
    s->transform().SetEulerAngles({0, 0, 0});
    img.pivotX = 0, img.pivotY = 0;
    s->sprite = Sprite::Create(img, "s2");
    pic = Render(*out);
    EXPECT_TRUE(Near(At(pic, cx + 10, cy - 10), Color::red()));
    EXPECT_TRUE(Near(At(pic, cx + 80, cy - 80), Color::blue()));
    EXPECT_TRUE(Near(At(pic, cx - 10, cy + 10), Color::black()));
}

TEST_P(DrawOrderTest, LineThroughIndexedPoints) {
    Camera* cam = MakeCamera();
    SceneObject* o = CreateObject("line");
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(3);
    line->SetPosition(0, {-3, 0, 0});
    line->SetPosition(1, {0, 0, 0});
    line->SetPosition(2, {0, 3, 0});
    line->SetWidth(0.2f);  // 18 px
    line->SetColor(Color::yellow());
    auto out = backend();
    Image pic = Render(*out);
    auto at = [&](float wx, float wy) {
        int x, y;
        PixelOf(*cam, {wx, wy, 0}, 720, 1280, x, y);
        return At(pic, x, y);
    };
    EXPECT_TRUE(Near(at(-1.5f, 0), Color::yellow()));
    EXPECT_TRUE(Near(at(-1.5f, 0.08f), Color::yellow()));
    EXPECT_TRUE(Near(at(0, 1.5f), Color::yellow()));
    EXPECT_TRUE(Near(at(0, 0), Color::yellow()));  // the joint is covered
    EXPECT_TRUE(Near(at(-1.5f, 0.2f), Color::black()));
    EXPECT_TRUE(Near(at(1.5f, 0), Color::black()));  // no segment there
    EXPECT_TRUE(Near(at(-1.5f, 1.5f), Color::black()));

    LogCapture log;
    line->SetPosition(3, {9, 9, 0});
    EXPECT_TRUE(log.Has("no point 3"));
    EXPECT_EQ(line->positionCount(), 3);
}

TEST_P(DrawOrderTest, ChangedAndReplacedTexturesAreNotDrawnStale) {
    Camera* cam = MakeCamera();
    auto* s = MakeSprite("s", Solid(64, 64, Color::red()), {0, 0, 0});
    auto out = backend();
    int x, y;
    PixelOf(*cam, {0, 0, 0}, 720, 1280, x, y);
    ASSERT_TRUE(Near(At(Render(*out), x, y), Color::red()));
    // New pixels in the same texture.
    s->sprite->texture()->SetImage(Solid(64, 64, Color::green()));
    EXPECT_TRUE(Near(At(Render(*out), x, y), Color::green()));
    // The texture goes away (the backend must drop what it kept) and a new one takes its place.
    for (int i = 0; i < 3; ++i) {
        s->sprite = Sprite::Create(Solid(64, 64, i % 2 ? Color::blue() : Color::white()), "n");
        EXPECT_TRUE(Near(At(Render(*out), x, y), i % 2 ? Color::blue() : Color::white()));
    }
}

TEST_P(DrawOrderTest, TintMultipliesAndAlphaBlends) {
    Camera* cam = MakeCamera();
    cam->backgroundColor = Color::blue();
    auto* s = MakeSprite("s", Solid(64, 64, Color::white()), {0, 0, 0});
    s->color = {1, 0.5f, 0, 0.5f};
    auto out = backend();
    int x, y;
    PixelOf(*cam, {0, 0, 0}, 720, 1280, x, y);
    Color c = At(Render(*out), x, y);
    EXPECT_TRUE(Near(c, {0.5f, 0.25f, 0.5f}, 0.03f)) << Str(c);
}

// A picture that keeps turning (a wheel) or growing (a popup opening) is made ready at each new
// angle or size, but only its latest copies are kept (a few megabytes' worth, where every copy
// kept would be tens); one drawn again as it was earlier is made again and drawn right.
TEST_F(RenderTest, APictureTurningOrGrowingKeepsOnlyItsLatestCopiesReady) {
    Camera* cam = MakeCamera();
    auto* s = MakeSprite("wheel", Solid(200, 200, Color::red()), {0, 0, 0});
    auto out = CreateSoftwareBackend(720, 1280);
    int x, y;
    PixelOf(*cam, {0, 0, 0}, 720, 1280, x, y);
    const size_t kept = 5u << 20;
    for (int step = 1; step <= 90; ++step) {
        s->transform().SetRotation(Quaternion::Euler(0, 0, static_cast<float>(step)));
        ASSERT_TRUE(Near(At(Render(*out), x, y), Color::red())) << step;
    }
    EXPECT_LE(out->preparedBytes(), kept);
    s->transform().SetRotation(Quaternion::Euler(0, 0, 1));
    EXPECT_TRUE(Near(At(Render(*out), x, y), Color::red()));
    s->transform().SetRotation(Quaternion::identity());
    for (int step = 1; step <= 60; ++step) {
        s->transform().SetLocalScale({1 + step * 0.02f, 1 + step * 0.02f, 1});
        ASSERT_TRUE(Near(At(Render(*out), x, y), Color::red())) << step;
    }
    EXPECT_LE(out->preparedBytes(), kept);
    // Grown and still: within a few seconds only the copy it is drawn as is left.
    for (int i = 0; i < 180; ++i) Render(*out);
    const size_t finalCopy = 440u * 440u * 4u;
    EXPECT_LE(out->preparedBytes(), finalCopy * 3 / 2);
}

INSTANTIATE_TEST_SUITE_P(Backends, DrawOrderTest,
                         ::testing::Values(BackendKind::Ours, BackendKind::Sdl,
                                           BackendKind::SdlShowingOurs),
                         BackendName);

}  // namespace
}  // namespace pf::test
