#include "app/window_main.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_setup.hpp"
#include "levelplay/level_start.hpp"
#include "platform/core/application.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/window/window.hpp"
#include "ui/animation_manager.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#include <emscripten/html5.h>

#include <optional>

#include "platform/input/sensors.hpp"
#include "platform/render/screen.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_rect.hpp"
#endif

namespace popfield {

namespace {
// SDL's dummy and offscreen drivers "open" a window nobody can see: for a player that is no
// display.
bool Invisible(const char* d) {
    return d && (std::string(d) == "dummy" || std::string(d) == "offscreen");
}

// One frame of the game; false once it asked to quit.
bool Tick() {
    const bool go = pf::Window::Tick();
    // A level chosen on the map that cannot start: back to the map, with the life that Play
    // spent on it (the level of --level was checked by StartGame).
    LevelStart::ReturnToMap(true);
    return go;
}

void Shutdown() {
    StopGame();
    pf::Window::Close();
}

#ifdef __EMSCRIPTEN__
// Escape in a page is the player's way out of full screen, and quitting would leave a dead
// canvas: it goes back instead. The open popup on top closes; with none, a level is left for
// the map (the life spent on Play comes back, as with the menu's Quit level); on the map it
// does nothing.
void Back() {
    pf::SceneObject* canvas = pf::Find("Canvas");
    AnimationManager* any = nullptr;
    if (canvas) {
        const auto& children = canvas->transform().children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            pf::SceneObject& popup = (*it)->sceneObject();
            auto* m = popup.GetComponent<AnimationManager>();
            if (!m) continue;
            if (popup.activeSelf()) {
                m->CloseMenu();
                return;
            }
            any = m;
        }
    }
    if (any && pf::SceneManager::activeSceneName() == "game") any->Quit();
}

void WebFrame() {
    if (Tick()) return;
    emscripten_cancel_main_loop();
    Shutdown();
}

// What the browser test reads, with --dev only (?dev): the state snapshot as `popfield sim`
// dumps it, and where on the canvas (CSS pixels from its top left) a named object or a world
// point shows.
std::string& ProbeAnswer() {
    static std::string s;
    return s;
}
const char* Answer(const pf::sim::Json& j) {
    ProbeAnswer() = j.dump();
    return ProbeAnswer().c_str();
}
pf::SceneObject* FindButton(pf::SceneObject& o, const std::string& name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* b = o.GetComponent<pf::UIButton>())
        if (b->isActiveAndEnabled() && b->interactable && (name.empty() || o.name() == name))
            return &o;
    for (pf::Transform* c : o.transform().children())
        if (pf::SceneObject* b = FindButton(c->sceneObject(), name)) return b;
    return nullptr;
}
pf::sim::Json OnCanvas(pf::Vector2 screen) {
    const double k = pf::Screen::dpiScale() > 0 ? pf::Screen::dpiScale() : 1.0;
    return pf::sim::Json::array({screen.x / k, (pf::Screen::height() - screen.y) / k});
}

// A hidden page pauses the game and saves; the page then copies the store to IndexedDB.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    pf::Application::SetPaused(e->hidden);
    if (e->hidden) pf::Prefs::Flush();
    return EM_FALSE;
}
#endif
}  // namespace

#ifdef __EMSCRIPTEN__
extern "C" {
// The phone's motion sensors, from the page's deviceorientation and devicemotion events
// (web/pre.js), feed the parallax sources. Angles are degrees about the device's z (alpha), x
// (beta) and y (gamma) axes, applied in that order; the page reports the force that holds the phone
// up, so gravity is its opposite, in g.
EMSCRIPTEN_KEEPALIVE void popfield_orientation(double alpha, double beta, double gamma) {
    const pf::Quaternion q = pf::Quaternion::AngleAxis(static_cast<float>(alpha), {0, 0, 1}) *
                             pf::Quaternion::AngleAxis(static_cast<float>(beta), {1, 0, 0}) *
                             pf::Quaternion::AngleAxis(static_cast<float>(gamma), {0, 1, 0});
    pf::Sensors::SetGyroscope(q, pf::Sensors::rotationRate());
}
EMSCRIPTEN_KEEPALIVE void popfield_motion(double gx, double gy, double gz) {
    constexpr double kG = 9.80665;
    pf::Sensors::SetAccelerometer(
        {static_cast<float>(-gx / kG), static_cast<float>(-gy / kG), static_cast<float>(-gz / kG)});
}
EMSCRIPTEN_KEEPALIVE const char* popfield_snapshot() {
    if (!pf::Application::isDevMode()) return "null";
    return Answer(pf::sim::Snapshot());
}
// `name` is an active object; on a popup or panel, `button` names the button to press on it
// ("" for its first active one).
EMSCRIPTEN_KEEPALIVE const char* popfield_locate(const char* name, const char* button) {
    if (!pf::Application::isDevMode()) return "null";
    pf::SceneObject* o = pf::Find(name);
    if (!o) return "null";
    if (o->GetComponent<pf::UIRect>()) {
        pf::SceneObject* b = FindButton(*o, button);
        auto* r = b ? b->GetComponent<pf::UIRect>() : nullptr;
        if (!r) return "null";
        pf::Rect rc = r->screenRect();
        return Answer(OnCanvas({rc.x + rc.width / 2, rc.y + rc.height / 2}));
    }
    auto at = pf::sim::GetHooks().worldToScreen;
    auto s = at ? at(o->transform().position()) : std::nullopt;
    return s ? Answer(OnCanvas(*s)) : "null";
}
EMSCRIPTEN_KEEPALIVE const char* popfield_world(double x, double y) {
    if (!pf::Application::isDevMode()) return "null";
    auto at = pf::sim::GetHooks().worldToScreen;
    auto s = at ? at(pf::Vector3{static_cast<float>(x), static_cast<float>(y), 0}) : std::nullopt;
    return s ? Answer(OnCanvas(*s)) : "null";
}
}
#endif

int RunWindow(const Options& options) {
    pf::WindowOptions wo;
    wo.fullscreen = options.fullscreen;
#ifdef __EMSCRIPTEN__
    // The browser paces frames itself (requestAnimationFrame); SDL's swap interval would ask
    // for a main loop that does not exist yet.
    wo.vsync = false;
#endif
    // SDL falls back to an offscreen driver when no display server answers.
    if (Invisible(std::getenv("SDL_VIDEODRIVER")) || !pf::Window::Open(wo) ||
        Invisible(SDL_GetCurrentVideoDriver())) {
        pf::Window::Close();
        // Window::Open logged why; say what to do instead.
        std::fprintf(
            stderr,
            "popfield: no display available. Run the game on a desktop, or use `popfield sim` to "
            "play it headless from a script.\n");
        return 1;
    }
    std::string error;
    if (!StartGame(options, false, &error)) {
        std::fprintf(stderr, "popfield: %s\n", error.c_str());
        Shutdown();
        return 1;
    }
#ifdef __EMSCRIPTEN__
    pf::Window::SetBackHandler(Back);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
    // One frame per browser frame; this call does not return.
    emscripten_set_main_loop(WebFrame, 0, 1);
#else
    while (Tick()) {
    }
    Shutdown();
#endif
    return 0;
}

}  // namespace popfield
