#include "shooting/swap_button.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/camera.hpp"
#include "shooting/launcher.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

void Button::Update() {
    if (!pf::Input::GetMouseButtonDown(0)) return;
    pf::Camera* cam = pf::Camera::main();
    if (!cam) return;
    const pf::Vector2 m = pf::Input::mousePosition();
    const pf::Vector3 w = cam->ScreenToWorldPoint({m.x, m.y, 0});
    // Other colliders on the same layer may share the point, so the hits are searched for this
    // object; returning at the first match gives one press per click.
    for (pf::Collider2D* c : pf::Physics2D::OverlapPointAll({w.x, w.y}, 1 << sceneObject().layer()))
        if (&c->sceneObject() == &sceneObject()) {
            OnPress();
            return;
        }
}

void Button::OnPress() {
    if (sceneObject().name() != "Change") return;
    if (CurrentGameState() != GameState::Playing) return;
    SwapCatapultBalls(Level());
}
