/*
 * Draws a frame in a fixed order: clear, the main camera's drawables sorted back to front, then
 * the passes. The engine hook, pictures and screenshots all go through RenderFrame and differ only
 * in the backend they hand it. One State shared by the static methods holds the backend, the
 * passes and the last frame's count.
 */
#include "platform/render/renderer.hpp"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/drawable.hpp"
#include "platform/render/font.hpp"
#include "platform/render/png.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sorting_layer.hpp"

namespace pf {

namespace {
// The sort keys are copied once per frame; the drawable is not owned, and the pointer is meant for
// the current frame only.
struct Item {
    int layer;
    int order;
    float z;
    uint64_t serial;
    Drawable* d;
};
struct PassEntry {
    int id;
    Renderer::Pass fn;
};
struct State {
    bool installed = false;
    RenderBackend* backend = nullptr;
    std::vector<PassEntry> passes;
    // Ids only grow, so an old id cannot remove a later pass.
    int nextPass = 1;
    std::vector<Item> items;  // reused every frame
    std::unique_ptr<RenderBackend> software;
    Renderer::Stats stats;
};
State& S() {
    // Never freed: the software backend may be in use by statics torn down at exit.
    static auto* s = new State();
    return *s;
}

void DrawWorld(RenderBackend& out, const Camera& cam) {
    State& s = S();
    DrawContext ctx;
    ctx.out = &out;
    ctx.width = out.width();
    ctx.height = out.height();
    ctx.ppu = cam.PixelsPerUnit(ctx.width, ctx.height);
    const Vector3 cp = cam.transform().position();
    ctx.camX = cp.x;
    ctx.camY = cp.y;
    const Rect view = cam.ViewRect(ctx.width, ctx.height);
    ctx.viewMinX = view.xMin();
    ctx.viewMinY = view.yMin();
    ctx.viewMaxX = view.xMax();
    ctx.viewMaxY = view.yMax();

    auto& items = s.items;
    items.clear();
    for (Drawable* d : Drawable::All()) {
        if (!d->isActiveAndEnabled()) continue;
        items.push_back({SortingLayer::GetLayerValueFromID(d->sortingLayerID()), d->sortingOrder,
                         d->transform().position().z, d->drawSequence(), d});
    }
    // Farther (larger z) first, so nearer things end up on top; ties keep creation order.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        // Each key counts only when those before it are equal: within a layer, order 1 at z 10 is
        // drawn over order 0 at z -5.
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        // std::sort is not stable, so without this key equal drawables could swap places between
        // frames.
        return a.serial < b.serial;
    });
    s.stats.drawables = static_cast<int>(items.size());
    for (const Item& it : items) it.d->Draw(ctx);
}
}  // namespace

// The hook looks the backend up at each frame, so SetBackend may come before or after this call.
void Renderer::Install() {
    if (S().installed) return;
    S().installed = true;
    Engine::Get().AddHook(EnginePhase::Draw, [] {
        if (RenderBackend* b = S().backend) RenderFrame(*b);
    });
}

void Renderer::SetBackend(RenderBackend* b) {
    S().backend = b;
}
RenderBackend* Renderer::backend() {
    return S().backend;
}

// Without a main camera the frame is cleared to black and the passes still run. Nothing is
// presented here; that is left to the caller.
void Renderer::RenderFrame(RenderBackend& out) {
    Camera* cam = Camera::main();
    out.Begin(cam ? cam->backgroundColor : Color::black());
    if (cam)
        DrawWorld(out, *cam);
    else
        S().stats.drawables = 0;
    // Copy: a pass may add passes.
    auto passes = S().passes;
    // A pass added during this loop first runs in the next frame, and one removed during it still
    // runs in this one.
    for (auto& p : passes) p.fn(out);
    Font::TrimCache();
}

int Renderer::AddPass(Pass pass) {
    int id = S().nextPass++;
    S().passes.push_back({id, std::move(pass)});
    return id;
}

void Renderer::RemovePass(int id) {
    auto& v = S().passes;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const PassEntry& p) { return p.id == id; }),
            v.end());
}

bool Renderer::RenderToImage(Image& out, int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        Log("render", "bad picture size " + std::to_string(width) + "x" + std::to_string(height));
        return false;
    }
    State& s = S();
    // The backend is kept between calls and made again only when the size changes.
    if (!s.software || s.software->width() != width || s.software->height() != height)
        s.software = CreateSoftwareBackend(width, height);
    // Until this returns, Screen reports the picture's size, so passes that read it lay out for
    // the picture and not the window.
    ScopedScreenSize size(width, height);
    RenderFrame(*s.software);
    return s.software->ReadPixels(out);
}

bool Renderer::RenderToPng(const std::string& path, int width, int height) {
    Image img;
    if (!RenderToImage(img, width, height)) return false;
    return SavePng(img, path);
}

bool Renderer::SaveScreenshot(const std::string& path) {
    RenderBackend* b = S().backend;
    if (b) {
        // Drawn again now so the picture is complete whatever the frame is doing.
        RenderFrame(*b);
        Image img;
        // If reading back fails, the software renderer below takes over; a failed file write is
        // returned as it is.
        if (b->ReadPixels(img)) return SavePng(img, path);
    }
    return RenderToPng(path, Screen::width(), Screen::height());
}

// Pictures drawn by RenderToImage count as frames here too.
Renderer::Stats Renderer::lastFrameStats() {
    return S().stats;
}

}  // namespace pf
