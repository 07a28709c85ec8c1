#include "platform/window/window.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/application.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sdl_backend.hpp"
#include "platform/ui/ui.hpp"
#include "platform/window/sdl_events.hpp"

namespace pf {

namespace {
constexpr double kMaxFrameTime = 1.0 / 3.0;
// The frame when the display does not say its refresh rate.
constexpr double kDefaultFrame = 1.0 / 60.0;

struct State {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlBackend> backend;
    SdlEventTranslator events;
    uint64_t lastCounter = 0;
    double frame = kDefaultFrame;  // the display's refresh period
    bool fullscreen = false;
    std::function<void()> back;
};
State& S() {
    static auto* s = new State();
    return *s;
}

void SyncSizes() {
    State& s = S();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(s.window, &ww, &wh);
    s.backend->RefreshSize();
    int dw = s.backend->width(), dh = s.backend->height();
    if (dw <= 0 || dh <= 0) dw = ww, dh = wh;
    s.events.SetSizes(ww, wh, dw, dh);
    Screen::SetSize(dw, dh, ww > 0 ? static_cast<float>(dw) / static_cast<float>(ww) : 1.0f);
}
// True when OpenGL here can only be a software rasteriser: on Linux, no GPU device node. Asking
// the driver would load it, and Mesa's llvmpipe brings LLVM with it (some 50-90 MB).
bool OnlySoftwareGl() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const char* always = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (always && *always && std::string(always) != "0") return true;
    std::error_code ec;
    return !std::filesystem::exists("/dev/dri", ec);
#else
    return false;
#endif
}

// The GL renderer a GL-backed SDL renderer draws with is a software one (llvmpipe, softpipe).
bool DrawsWithSoftwareGl(SDL_Renderer* r) {
#ifdef __EMSCRIPTEN__
    // A page draws with the browser's WebGL; asking GL for its name would link all of it.
    (void)r;
    return false;
#else
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
#endif
}

// SDL's own software renderer where there is no GPU: as fast there as a software OpenGL and a
// fraction of its memory.
SDL_Renderer* CreateRenderer(SDL_Window* window, bool vsync) {
    if (!OnlySoftwareGl()) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags);
        if (r && !DrawsWithSoftwareGl(r)) return r;
        if (r) {
            Log("window", "OpenGL is a software one here: drawing with SDL's software renderer");
            SDL_DestroyRenderer(r);
        } else {
            Log("window", std::string("no accelerated renderer (") + SDL_GetError() +
                              "), drawing in software");
        }
    } else {
        Log("window", "no GPU: drawing with SDL's software renderer");
        // Else SDL tries an OpenGL window of its own to decide how to show the picture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}
}  // namespace

bool Window::Open(const WindowOptions& opt) {
    State& s = S();
    if (s.window) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log("window", std::string("no display (SDL video failed: ") + SDL_GetError() + ")");
        return false;
    }
    if (SDL_GetNumVideoDisplays() < 1) {
        Log("window", "no display (no video device found)");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    // Touches come as finger events; the mouse must not invent touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Without a GPU the window must not be made for OpenGL either: that alone loads the driver.
    if (OnlySoftwareGl()) SDL_SetHint(SDL_HINT_VIDEO_EXTERNAL_CONTEXT, "1");

    // A 1280-point-tall window does not fit most desktop screens: shrink it, keeping the shape.
    int w = std::max(opt.width, 64), h = std::max(opt.height, 64);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        float k = std::min({1.0f, 0.95f * usable.w / w, 0.92f * usable.h / h});
        w = static_cast<int>(w * k);
        h = static_cast<int>(h * k);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opt.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                w, h, flags);
    if (!s.window) {
        Log("window", std::string("cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_Renderer* r = CreateRenderer(s.window, opt.vsync);
    if (!r) {
        Log("window", std::string("cannot draw in the window: ") + SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    SDL_DisplayMode mode{};
    s.frame = SDL_GetWindowDisplayMode(s.window, &mode) == 0 && mode.refresh_rate > 0
                  ? 1.0 / mode.refresh_rate
                  : kDefaultFrame;
    s.backend = std::make_unique<SdlBackend>(r, true);
    s.fullscreen = opt.fullscreen;
    SyncSizes();
    Input::Install();
    UI::Install();
    Renderer::Install();
    Renderer::SetBackend(s.backend.get());
    s.lastCounter = 0;
    return true;
}

void Window::Close() {
    State& s = S();
    if (!s.window) return;
    if (Renderer::backend() == s.backend.get()) Renderer::SetBackend(nullptr);
    s.backend.reset();
    SDL_DestroyWindow(s.window);
    s.window = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool Window::isOpen() {
    return S().window != nullptr;
}
RenderBackend* Window::backend() {
    return S().backend.get();
}
bool Window::isFullscreen() {
    return S().fullscreen;
}

void Window::SetBackHandler(std::function<void()> handler) {
    State& s = S();
    s.back = std::move(handler);
    s.events.SetBackAsAction(static_cast<bool>(s.back));
}

void Window::SetFullscreen(bool on) {
    State& s = S();
    if (!s.window || on == s.fullscreen) return;
    if (SDL_SetWindowFullscreen(s.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log("window", std::string("cannot switch fullscreen: ") + SDL_GetError());
        return;
    }
    s.fullscreen = on;
    SyncSizes();
}

bool Window::Tick() {
    State& s = S();
    if (!s.window) return false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (s.events.Handle(e)) {
            case SdlEventTranslator::Action::ToggleFullscreen:
                SetFullscreen(!s.fullscreen);
                break;
            case SdlEventTranslator::Action::Resized:
                SyncSizes();
                break;
            case SdlEventTranslator::Action::Back:
                if (s.back) s.back();
                break;
            case SdlEventTranslator::Action::None:
                break;
        }
    }
    // Real time, clamped so a stall (a dragged window, a debugger) is not one giant step.
    const uint64_t now = SDL_GetPerformanceCounter();
    double dt = s.lastCounter ? static_cast<double>(now - s.lastCounter) /
                                    static_cast<double>(SDL_GetPerformanceFrequency())
                              : 1.0 / 60.0;
    s.lastCounter = now;
    dt = std::clamp(dt, 0.0, kMaxFrameTime);
    Engine::Get().Tick(dt);
    if (s.backend) s.backend->Present();
#ifndef __EMSCRIPTEN__
    // While minimised nothing shows; do not spin.
    if (SDL_GetWindowFlags(s.window) & SDL_WINDOW_MINIMIZED) {
        SDL_Delay(50);
    } else {
        // A frame never comes sooner than the display shows it. With vsync the present has
        // already waited; a software renderer does not wait (whatever it says), and the loop
        // would draw hundreds of frames a second.
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) /
                             static_cast<double>(SDL_GetPerformanceFrequency());
        if (spent < s.frame) SDL_Delay(static_cast<Uint32>((s.frame - spent) * 1000.0));
    }
#endif
    return !Application::quitRequested();
}

void Window::RunLoop() {
    while (Tick()) {
    }
    Close();
}

}  // namespace pf
