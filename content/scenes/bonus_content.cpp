// The electric liana across the field and the two floating pickups.
#include "content/scenes/bonus_content.hpp"

#include "clearing/bonus.hpp"
#include "content/assets/assets.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace popfield::content {

namespace {
// Just above the line where a field that reaches down is lost.
constexpr pf::Vector3 kLianaPos{0, -1.0f, 0};
constexpr float kPickupSize = 0.5f;

// The name serves as both object name and sprite name, so the two must match. The box is a
// trigger: it reports contact without pushing the ball away. Order 80 draws pickups over the
// liana's 75.
void BuildPickup(pf::SceneObject& root, const char* name) {
    root.SetName(name);
    auto* sr = root.AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed(name);
    sr->sortingOrder = 80;
    auto* box = root.AddComponent<pf::BoxCollider2D>();
    box->SetSize({kPickupSize, kPickupSize});
    box->SetTrigger(true);
    root.AddComponent<bonus>();
}
}  // namespace

// BuildScene assigns ms.ElectricLiana just before calling this, and the object set here is the one
// that stays. It starts inactive, so the liana is unseen until switched on.
void BuildBonusPickups(mainscript& ms) {
    pf::SceneObject* liana = pf::CreateObject("ElectricLiana");
    liana->transform().SetPosition(kLianaPos);
    auto* sr = liana->AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("electric_liana");
    sr->sortingOrder = 75;
    liana->SetActive(false);
    ms.ElectricLiana = liana;
    // Template builders receive only the root object, so each lambda supplies the name BuildPickup
    // needs.
    ms.BonusScore =
        pf::Template("bonus_score", [](pf::SceneObject& r) { BuildPickup(r, "bonus_score"); });
    ms.BonusLiana =
        pf::Template("bonus_liana", [](pf::SceneObject& r) { BuildPickup(r, "bonus_liana"); });
}

}  // namespace popfield::content
