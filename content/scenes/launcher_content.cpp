// The launcher's extra objects: the swap control and the game-over line.
#include "content/assets/assets.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/swap_button.hpp"

namespace popfield::content {

namespace {
// The swap control's own layer: it is pressed, never touched by a ball.
constexpr int kLayerControl = 5;
// Below the launch line (y -1.5), beside the second box, clear of the boxes' balls.
constexpr pf::Vector3 kChangePos{-2.55f, -3.8f, 0};
constexpr float kChangeScale = 0.7f;
constexpr float kChangeHitRadius = 0.6f;  // before the scale: 0.42 world units
constexpr int kChangeOrder = 30;
}  // namespace

void BuildLauncherParts(mainscript& controller) {
    for (int l = 0; l < 32; ++l) pf::Physics2D::IgnoreLayerCollision(kLayerControl, l);

    pf::SceneObject* change = pf::CreateObject("Change");
    change->transform().SetPosition(kChangePos);
    change->transform().SetLocalScale({kChangeScale, kChangeScale, 1});
    change->SetLayer(kLayerControl);
    auto* sr = change->AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("ui_icon_plus");
    sr->sortingOrder = kChangeOrder;
    auto* hit = change->AddComponent<pf::CircleCollider2D>();
    hit->SetRadius(kChangeHitRadius);
    hit->SetTrigger(true);
    change->AddComponent<Button>();

    // The line the field must not reach; a marker only, so the shot passes through it.
    pf::SceneObject* line = pf::CreateObject("GameOverBorder");
    line->transform().SetPosition({0, controller.gameOverBorder, 0});
}

}  // namespace popfield::content
