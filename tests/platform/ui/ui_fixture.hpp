/*
 * Lets tests drive the UI through whole engine frames and check components, screen rectangles or
 * rendered pixels. Pointer helpers queue an event and then tick the engine, which is when the UI
 * reacts to it. The engine, screen, input and UI keep global state, so it is reset before each
 * test, ahead of UI::Install; a derived SetUp must call this one before it builds anything.
 */
#pragma once
// A fresh world with the UI hooked in, helpers to build canvases and elements, to press and
// release the pointer for a frame, and to read the picture back.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_slider.hpp"
#include "platform/ui/ui_text.hpp"

#include "tests/platform/log_capture.hpp"
#include "tests/platform/render/pixels.hpp"

namespace pf::test {

// Checks each value separately, so a failure shows which side is off; tests on scaled screens pass
// a wider tolerance for rounding.
inline void ExpectRect(const Rect& got, const Rect& want, float tol = 0.05f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

class UITest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        Screen::ResetState();
        Input::ResetState();
        UI::ResetState();
        UI::Install();
        // No window backend is needed, since Render draws into an Image.
        Renderer::SetBackend(nullptr);
    }
    void TearDown() override {
        Engine::Reset();
        Screen::ResetState();
        Input::ResetState();
    }
    // Fixed steps of 1/60 s keep results independent of the machine's speed.
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(1.0 / 60.0);
    }
    void Press(Vector2 p) {
        Input::QueuePointerDown(p);
        Frames();
    }
    void Release(Vector2 p) {
        Input::QueuePointerUp(p);
        Frames();
    }
    // Down and up fall in two separate frames; queue both by hand to test a tap within one.
    void Tap(Vector2 p) {
        Press(p);
        Release(p);
    }

    Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        SceneObject* o = CreateObject(name);
        Canvas* c = o->AddComponent<Canvas>();
        c->sortingOrder = sortingOrder;
        return c;
    }
    // Where the anchors are apart, `size` is added to the span between them: anchors 0 to 1 with
    // size 0 fill the parent, and -40 leaves 40 units free.
    static UIRect* MakeRect(Transform& parent, const std::string& name, Vector2 aMin, Vector2 aMax,
                            Vector2 pivot, Vector2 pos, Vector2 size) {
        SceneObject* o = CreateObject(name, &parent);
        UIRect* r = o->AddComponent<UIRect>();
        r->Set(aMin, aMax, pivot, pos, size);
        return r;
    }
    // A solid-colour image of `size` centred at `pos` from the parent's centre.
    static UIImage* MakeImage(Transform& parent, const std::string& name, Vector2 pos, Vector2 size,
                              Color c) {
        UIRect* r = MakeRect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
        UIImage* img = r->sceneObject().AddComponent<UIImage>();
        img->color = c;
        return img;
    }
    // The default size equals the reference screen, so screen points and output pixels match one
    // to one.
    Image Render(int w = 720, int h = 1280) {
        Image out;
        EXPECT_TRUE(Renderer::RenderToImage(out, w, h));
        return out;
    }
    // Output pixel (top-left origin) of a screen point (bottom-left origin).
    static Color ScreenPixel(const Image& img, Vector2 s) {
        // Flips y: in an image 1280 high, screen y 640 is row 1280 - 1 - 640 = 639.
        return At(img, static_cast<int>(s.x), img.height - 1 - static_cast<int>(s.y));
    }
};

}  // namespace pf::test
