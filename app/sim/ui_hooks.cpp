#include "app/sim/ui_hooks.hpp"

#include <functional>

#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_rect.hpp"
#include "ui/sim_fields.hpp"

namespace popfield::sim {

namespace {
// The first active, interactable button at or below `o`, depth first.
pf::UIButton* FirstButton(pf::SceneObject& o) {
    if (!o.activeInHierarchy()) return nullptr;
    if (auto* b = o.GetComponent<pf::UIButton>())
        if (b->isActiveAndEnabled() && b->interactable) return b;
    for (pf::Transform* c : o.transform().children())
        if (pf::UIButton* b = FirstButton(c->sceneObject())) return b;
    return nullptr;
}

// The active button named `name` at or below `o`.
pf::UIButton* NamedButton(pf::SceneObject& o, const std::string& name) {
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name)
        if (auto* b = o.GetComponent<pf::UIButton>())
            if (b->isActiveAndEnabled() && b->interactable) return b;
    for (pf::Transform* c : o.transform().children())
        if (pf::UIButton* b = NamedButton(c->sceneObject(), name)) return b;
    return nullptr;
}

// The button a player presses on a popup to go on, else its first button.
pf::UIButton* MainButton(pf::SceneObject& popup) {
    for (const char* name : {"Play", "Next", "Continue", "Buy"})
        if (pf::UIButton* b = NamedButton(popup, name)) return b;
    return FirstButton(popup);
}

void PressAndRelease(pf::Vector2 screen) {
    pf::Input::QueuePointerDown(screen);
    pf::Engine::Get().Tick(1.0 / 60.0);
    pf::Input::QueuePointerUp(screen);
    pf::Engine::Get().Tick(1.0 / 60.0);
}
}  // namespace

void InstallUiHooks() {
    RegisterUiSimFields();
    auto& h = pf::sim::GetHooks();
    h.worldToScreen = [](pf::Vector3 world) -> std::optional<pf::Vector2> {
        pf::Camera* cam = pf::Camera::main();
        if (!cam) return std::nullopt;
        pf::Vector3 s = cam->WorldToScreenPoint(world);
        return pf::Vector2{s.x, s.y};
    };
    h.tap = [](const std::string& name) -> std::string {
        pf::SceneObject* o = pf::Find(name);
        if (!o) return "no active object named '" + name + "'";
        if (pf::UIButton* b = MainButton(*o)) {
            auto* r = b->sceneObject().GetComponent<pf::UIRect>();
            if (!r) return "button '" + b->sceneObject().name() + "' has no rectangle";
            pf::Rect rc = r->screenRect();
            PressAndRelease({rc.x + rc.width / 2, rc.y + rc.height / 2});
            return "";
        }
        if (o->GetComponent<pf::UIRect>()) return "'" + name + "' has no active button";
        // A world object (a map level, the swap control): press on it through the camera,
        // where a player's finger would, so only what is on screen can be tapped.
        pf::Camera* cam = pf::Camera::main();
        if (!cam) return "there is no camera to tap '" + name + "' with";
        pf::Vector3 s = cam->WorldToScreenPoint(o->transform().position());
        if (s.x < 0 || s.y < 0 || s.x >= pf::Screen::width() || s.y >= pf::Screen::height())
            return "'" + name + "' is off the screen; scroll it into view first";
        PressAndRelease({s.x, s.y});
        return "";
    };
    h.screenshot = [](const std::string& path) -> std::string {
        return pf::Renderer::RenderToPng(path, 720, 1280)
                   ? ""
                   : "cannot write the screenshot '" + path + "'";
    };
}

}  // namespace popfield::sim
