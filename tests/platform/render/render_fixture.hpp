#pragma once
// A fresh world per test with the drawing hooked in, and helpers to build sprites and read the
// picture back from either software backend (ours, or SDL's renderer on a surface).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sdl_backend.hpp"
#include "platform/render/sorting_layer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"

#include "tests/platform/log_capture.hpp"
#include "tests/platform/render/pixels.hpp"

namespace pf::test {

// Ours; SDL's software renderer drawing itself (as a GPU would); SDL's software renderer as the
// window without a GPU uses it, drawn by ours and shown as one picture.
enum class BackendKind { Ours, Sdl, SdlShowingOurs };
inline std::string BackendName(const ::testing::TestParamInfo<BackendKind>& i) {
    switch (i.param) {
        case BackendKind::Ours:
            return "Software";
        case BackendKind::Sdl:
            return "SdlRenderer";
        default:
            return "SdlShowingSoftware";
    }
}
inline std::unique_ptr<RenderBackend> MakeBackend(BackendKind k, int w, int h) {
    if (k == BackendKind::Ours) return CreateSoftwareBackend(w, h);
    return SdlBackend::CreateOffscreen(w, h, k == BackendKind::Sdl);
}

inline std::string Str(Color c) {
    // Appended piece by piece: g++ 12 warns falsely on "(" + std::string under -O2.
    std::string s = "(";
    s += std::to_string(c.r);
    s += ", ";
    s += std::to_string(c.g);
    s += ", ";
    s += std::to_string(c.b);
    s += ")";
    return s;
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        Screen::ResetState();
        SortingLayer::ResetState();
        Renderer::Install();
        Renderer::SetBackend(nullptr);
    }
    void TearDown() override { Engine::Reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Get().Tick(1.0 / 60.0);
    }
    // The main camera at the origin, black background.
    Camera* MakeCamera(Vector3 at = {0, 0, -10}) {
        SceneObject* o = CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition(at);
        Camera* c = o->AddComponent<Camera>();
        c->backgroundColor = Color::black();
        return c;
    }
    SpriteRenderer* MakeSprite(const std::string& name, const Image& img, Vector3 at) {
        SceneObject* o = CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->sprite = Sprite::Create(img, name);
        return r;
    }
    Image Render(RenderBackend& b) {
        Renderer::RenderFrame(b);
        Image out;
        EXPECT_TRUE(b.ReadPixels(out));
        return out;
    }
    // Pixel of the output where a world point lands (camera at the origin of a w x h output).
    static void PixelOf(const Camera& cam, Vector3 world, int w, int h, int& x, int& y) {
        Vector3 s = cam.WorldToScreenPoint(world, w, h);
        x = static_cast<int>(std::floor(s.x));
        y = static_cast<int>(std::floor(h - s.y));
    }
};

class BackendTest : public RenderTest, public ::testing::WithParamInterface<BackendKind> {
  protected:
    std::unique_ptr<RenderBackend> backend(int w = 720, int h = 1280) {
        auto b = MakeBackend(GetParam(), w, h);
        EXPECT_NE(b, nullptr);
        return b;
    }
};

}  // namespace pf::test
