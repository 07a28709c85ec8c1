// Screenshots to PNG, world text, and a missing font.
#include <SDL.h>

#include <cstdio>
#include <filesystem>

#include "platform/render/font.hpp"
#include "platform/render/png.hpp"
#include "platform/render/text_mesh.hpp"
#include "render_fixture.hpp"

namespace pf::test {
namespace {

std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("pf_render_" + name)).string();
}

TEST_F(RenderTest, RenderToPngWritesTheSceneAtTheAskedSize) {
    Camera* cam = MakeCamera();
    cam->backgroundColor = {0, 0, 1, 1};
    MakeSprite("s", Solid(100, 100, Color::red()), {0, 0, 0});
    const std::string path = TempPath("shot.png");
    // The name is the same on each run, so a picture left by an earlier one goes first; what is
    // loaded below was then written here.
    std::remove(path.c_str());
    ASSERT_TRUE(Renderer::RenderToPng(path, 720, 1280));
    Image img = LoadImageFile(path);
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    // The sprite is 100 pixels at 100 per unit, so one unit square on the origin, which lands at
    // the centre (360, 640) of the picture; the pixel near the corner shows the camera's
    // background.
    EXPECT_TRUE(Near(At(img, 360, 640), Color::red()));
    EXPECT_TRUE(Near(At(img, 10, 10), Color::blue()));
    // Another size; the screen's own size is left alone.
    ASSERT_TRUE(Renderer::RenderToPng(path, 300, 200));
    EXPECT_EQ(LoadImageFile(path).width, 300);
    EXPECT_EQ(Screen::width(), 720);
    // Without a window a screenshot is the software picture at the screen's size.
    ASSERT_TRUE(Renderer::SaveScreenshot(path));
    EXPECT_EQ(LoadImageFile(path).height, 1280);
    std::remove(path.c_str());
}

// Without a GPU the window shows the frame ours drew as one picture: after Present, the
// window's own pixels hold it, colours in their channels, at every corner.
TEST_F(RenderTest, WindowWithoutAGpuShowsTheFrameOursDrew) {
    auto b = SdlBackend::CreateOffscreen(64, 32, false);
    ASSERT_NE(b, nullptr);
    const Color colours[] = {Color::red(), Color::green(), Color::blue(), {1, 1, 0, 1}};
    // The colours move on by one quad in the second frame: quad 0 is red, then green. A window
    // still holding the first picture would fail.
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        b->Begin(Color::black());
        for (int i = 0; i < 4; ++i) {
            QuadCmd q;
            // Column from i % 2 and row from i / 2: quad 3 starts at (32, 16), and the four tile
            // the 64 x 32 window with no gap.
            q.x = static_cast<float>((i % 2) * 32);
            q.y = static_cast<float>((i / 2) * 16);
            q.w = 32;
            q.h = 16;
            q.tint = colours[(i + frame) % 4];
            b->DrawQuad(q);
        }
        b->Present();
        Image shown(64, 32);
        // RGBA32 means bytes in the order R, G, B, A on either endianness, the order At reads them
        // in; a row is 64 * 4 = 256 bytes.
        ASSERT_EQ(SDL_RenderReadPixels(b->renderer(), nullptr, SDL_PIXELFORMAT_RGBA32,
                                       shown.rgba.data(), 64 * 4),
                  0);
        for (int i = 0; i < 4; ++i) {
            const int x = (i % 2) * 32 + 16, y = (i / 2) * 16 + 8;
            EXPECT_TRUE(Near(At(shown, x, y), colours[(i + frame) % 4])) << "quad " << i;
        }
    }
}

TEST_F(RenderTest, UnwritablePathFailsWithALogLine) {
    MakeCamera();
    LogCapture log;
    EXPECT_FALSE(Renderer::RenderToPng("/nonexistent-dir/x/shot.png"));
    EXPECT_TRUE(log.Has("render: cannot write /nonexistent-dir/x/shot.png"));
    // No missing folder in this path: it is the zero width that makes the call fail.
    EXPECT_FALSE(Renderer::RenderToPng(TempPath("bad.png"), 0, 100));
}

TEST_F(RenderTest, WorldTextSitsOnItsAnchorAtTheRightSize) {
    ASSERT_TRUE(Font::available()) << "fonts-dejavu-core is a build dependency";
    Camera* cam = MakeCamera();
    SceneObject* o = CreateObject("label");
    o->transform().SetPosition({1, 1, 0});
    auto* t = o->AddComponent<TextMesh>();
    t->text = "12";
    t->fontSize = 10;  // 1 unit = 90 px em
    t->anchor = TextAnchor::LowerLeft;
    auto out = CreateSoftwareBackend(720, 1280);
    Rect ink = InkBounds(Render(*out));
    ASSERT_GT(ink.width, 0);
    int ax, ay;
    PixelOf(*cam, {1, 1, 0}, 720, 1280, ax, ay);
    // Up and to the right of the anchor, digits about 0.73 em tall.
    EXPECT_GE(ink.xMin(), ax - 1);
    EXPECT_LT(ink.xMin(), ax + 15);
    EXPECT_LE(ink.yMax(), ay + 1);
    // 0.73 * 90 = 65.7 pixels tall, so 57.7 to 73.7 passes.
    EXPECT_NEAR(ink.height, 0.73f * 90, 8);
    // Two digits at 0.64 em each come to 115.2 pixels; less 8 that is 107.2, give or take 20.
    EXPECT_NEAR(ink.width, 2 * 0.64f * 90 - 8, 20);

    // The same object redrawn: the middle of the text, not its left edge, now falls on the
    // anchor's column, within 3 pixels.
    t->anchor = TextAnchor::MiddleCenter;
    ink = InkBounds(Render(*out));
    EXPECT_NEAR(ink.center().x, ax, 3);
}

TEST_F(RenderTest, MissingFontDrawsNoTextAndSaysSoOnce) {
    MakeCamera();
    SceneObject* o = CreateObject("label");
    auto* t = o->AddComponent<TextMesh>();
    t->text = "Level 3";
    t->fontSize = 10;
    LogCapture log;
    Font::SetPath("/nonexistent/NoSuchFont.ttf");
    auto out = CreateSoftwareBackend(360, 640);
    EXPECT_EQ(InkBounds(Render(*out)).width, 0);
    // A second frame with the font still missing; a message repeated per frame would bring the
    // count below to 2.
    Render(*out);
    int lines = 0;
    for (auto& l : log.lines) lines += l.find("font") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Has("text will not be drawn"));
    Font::SetPath("");
    EXPECT_GT(InkBounds(Render(*out)).width, 0);
}

}  // namespace
}  // namespace pf::test
