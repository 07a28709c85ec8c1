// The camera keeps the play area on screen at any shape of window, and screen <-> world
// conversions agree with each other and with where things are drawn.
#include "render_fixture.hpp"

namespace pf::test {
namespace {

struct Shape {
    int w, h;
};

TEST(CameraShapes, PlayAreaAlwaysVisibleAndConversionsRoundTrip) {
    Engine::Reset();
    SceneObject* o = CreateObject("cam");
    o->transform().SetPosition({0.5f, -1, -10});
    Camera* cam = o->AddComponent<Camera>();
    const float refHalfHeight = 4.0f * 1280 / 720;
    for (Shape s : {Shape{720, 1280}, Shape{1080, 2400}, Shape{1440, 2560}, Shape{1280, 720},
                    Shape{800, 800}, Shape{600, 1300}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // The 8-unit width and the reference height around the camera are inside the picture.
        Rect view = cam->ViewRect(s.w, s.h);
        EXPECT_LE(view.xMin(), 0.5f - 4 + 1e-4f);
        EXPECT_GE(view.xMax(), 0.5f + 4 - 1e-4f);
        EXPECT_LE(view.yMin(), -1 - refHalfHeight + 1e-4f);
        EXPECT_GE(view.yMax(), -1 + refHalfHeight - 1e-4f);
        // One of the two always fits exactly: nothing is wasted.
        const bool widthExact = std::fabs(view.width - 8) < 1e-3f;
        const bool heightExact = std::fabs(view.height - 2 * refHalfHeight) < 1e-3f;
        EXPECT_TRUE(widthExact || heightExact);
        // Square pixels.
        EXPECT_NEAR(view.width / view.height, static_cast<float>(s.w) / s.h, 1e-4f);

        for (Vector3 p : {Vector3{0, 0, 0}, Vector3{-3.7f, 6.1f, 0}, Vector3{4.5f, -7, 2}}) {
            Vector3 screen = cam->WorldToScreenPoint(p, s.w, s.h);
            Vector3 back = cam->ScreenToWorldPoint(screen, s.w, s.h);
            EXPECT_NEAR(back.x, p.x, 1e-4f);
            EXPECT_NEAR(back.y, p.y, 1e-4f);
            EXPECT_NEAR(back.z, p.z, 1e-4f);
        }
        // The screen's corners are the view's corners; origin bottom left, y up.
        Vector3 bl = cam->ScreenToWorldPoint({0, 0, 10}, s.w, s.h);
        Vector3 tr = cam->ScreenToWorldPoint({static_cast<float>(s.w), static_cast<float>(s.h), 10},
                                             s.w, s.h);
        EXPECT_NEAR(bl.x, view.xMin(), 1e-3f);
        EXPECT_NEAR(bl.y, view.yMin(), 1e-3f);
        EXPECT_NEAR(tr.x, view.xMax(), 1e-3f);
        EXPECT_NEAR(tr.y, view.yMax(), 1e-3f);
        EXPECT_NEAR(bl.z, 0, 1e-5f);  // 10 in front of the camera at z = -10
    }
    // Portrait 720 x 1280 shows exactly 8 units across; a taller phone more height; a wide
    // window more sides.
    EXPECT_NEAR(cam->ViewRect(720, 1280).width, 8, 1e-4f);
    EXPECT_NEAR(cam->ViewRect(1080, 2400).width, 8, 1e-4f);
    EXPECT_GT(cam->ViewRect(1080, 2400).height, 2 * refHalfHeight + 1);
    EXPECT_GT(cam->ViewRect(1280, 720).width, 20);
    Engine::Reset();
}

TEST_F(RenderTest, ScreenSizeDrivesTheDefaultConversionAndMainCameraIsTheTaggedOne) {
    SceneObject* other = CreateObject("other");
    other->transform().SetPosition({50, 0, -10});
    other->AddComponent<Camera>();
    Camera* cam = MakeCamera();
    EXPECT_EQ(Camera::main(), cam);
    Screen::SetSize(1440, 2560, 2);
    Vector3 s = cam->WorldToScreenPoint({4, 0, 0});
    EXPECT_NEAR(s.x, 1440, 1e-2f);
    EXPECT_NEAR(s.y, 1280, 1e-2f);
    cam->sceneObject().SetActive(false);
    EXPECT_EQ(Camera::main(), other->GetComponent<Camera>());
}

class CameraDrawTest : public BackendTest {};

// What WorldToScreenPoint says is where the sprite is actually drawn, at several shapes.
TEST_P(CameraDrawTest, DrawingAgreesWithWorldToScreen) {
    for (Shape s : {Shape{720, 1280}, Shape{1280, 720}, Shape{500, 900}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Engine::Reset();
        Camera* cam = MakeCamera({1, 1, -10});
        const Vector3 p{3.6f, -2.5f, 0};
        MakeSprite("dot", Solid(10, 10, Color::white()), p);  // 0.1 units
        auto out = backend(s.w, s.h);
        Image pic = Render(*out);
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < pic.height; ++y)
            for (int x = 0; x < pic.width; ++x)
                if (At(pic, x, y).r > 0.5f) sx += x + 0.5, sy += y + 0.5, ++n;
        ASSERT_GT(n, 0);
        Vector3 expect = cam->WorldToScreenPoint(p, s.w, s.h);
        EXPECT_NEAR(sx / n, expect.x, 1.0);
        EXPECT_NEAR(sy / n, s.h - expect.y, 1.0);
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, CameraDrawTest,
                         ::testing::Values(BackendKind::Ours, BackendKind::Sdl,
                                           BackendKind::SdlShowingOurs),
                         BackendName);

}  // namespace
}  // namespace pf::test
