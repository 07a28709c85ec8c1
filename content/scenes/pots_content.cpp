// The pots along the bottom: their values, labels on "CanvasPots" and juice splashes; and the
// border piece of Rounded levels above the launcher.
#include <string>

#include "clearing/pots.hpp"
#include "content/assets/assets.hpp"
#include "content/scenes/game_scene_parts.hpp"

#include "content/scenes/ui_kit.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/particles.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace popfield::content {

namespace {
constexpr int kPotCount = 5;
constexpr int kPotValues[kPotCount] = {50, 100, 250, 100, 50};
constexpr float kPotsY = -6.75f, kFirstPotX = -3.2f, kPotPitch = 1.6f;
// The pot picture is 1.5 x 1.0; the box covers its mouth and body, so no ball slips between.
constexpr pf::Vector2 kPotBox{1.5f, 0.9f};
// Screen overlay units per world unit (720 units over the camera's 8 world units) and the
// camera's height, to put each label under its pot.
constexpr float kUiPerWorld = 90.0f, kCameraY = -1.6f;
constexpr float kLabelBelow = 0.95f;
constexpr int kLabelFontSize = 34;
constexpr pf::Vector2 kLabelBox{140, 50};
const pf::Color kLabelColour{1, 0.9f, 0.45f, 1};
// Sorting orders: pots over the field, their splash over the pots, a popped ball's burst on top.
constexpr int kPotOrder = 80, kSplashOrder = 85, kBurstOrder = 90, kTrailOrder = 30;
// Layer 14: a field ball of a Rounded level turned down onto this line is removed.
constexpr int kLayerRounded = 14;
constexpr float kRoundedBorderY = -2.6f;
constexpr pf::Vector2 kRoundedBorderSize{7.6f, 0.3f};

// The particle effects' colours, from birth to the end of their life.
struct Tint {
    pf::Color from, to;
};
constexpr pf::Vector3 kSplashStart{0.35f, -0.6f, 0};
const Tint kSplashTint{{1.0f, 0.55f, 0.75f, 1}, {0.9f, 0.3f, 0.55f, 0}};
const Tint kBurstTint{{1, 1, 1, 0.95f}, {1, 1, 1, 0}};
const Tint kFireballTint{{1, 0.7f, 0.2f, 1}, {0.9f, 0.2f, 0.05f, 0}};
const Tint kRainbowTint{{1, 1, 1, 1}, {0.6f, 0.4f, 1, 0}};

// Juice drops thrown up out of the pot's mouth. The pot places the effect 0.35 left of and 0.9
// above its centre, so the drops start back over the mouth.
void BuildSplash(pf::SceneObject& root) {
    root.SetName("Splash");
    pf::SceneObject* drops = pf::CreateObject("Drops", &root.transform());
    drops->transform().SetLocalPosition(kSplashStart);
    auto* ps = drops->AddComponent<pf::ParticleSystem>();
    ps->ApplyPreset(pf::ParticlePreset::Splash);
    ps->startColor = kSplashTint.from;
    ps->endColor = kSplashTint.to;
    ps->sortingOrder = kSplashOrder;
}
// A popped ball's burst of bubbles; it removes itself when done.
void BuildBubbleExplosion(pf::SceneObject& root) {
    auto* ps = root.AddComponent<pf::ParticleSystem>();
    ps->ApplyPreset(pf::ParticlePreset::Burst);
    ps->sprite = SpriteNamed("particle_bubble");
    ps->startColor = kBurstTint.from;
    ps->endColor = kBurstTint.to;
    ps->sortingOrder = kBurstOrder;
    ps->destroyWhenDone = true;
}

// The fire ball's flame trail and the colour ball's sparkle.
void BuildTrail(pf::SceneObject& root, const char* sprite, const Tint& tint) {
    auto* ps = root.AddComponent<pf::ParticleSystem>();
    ps->ApplyPreset(pf::ParticlePreset::Trail);
    ps->sprite = SpriteNamed(sprite);
    ps->startColor = tint.from;
    ps->endColor = tint.to;
    ps->sortingOrder = kTrailOrder;
}
}  // namespace

void BuildPots(mainscript& /*controller*/) {
    pf::Resources::RegisterTemplate("Particles/BubbleExplosion", BuildBubbleExplosion);
    pf::Resources::RegisterTemplate("Particles/Fireball", [](pf::SceneObject& root) {
        BuildTrail(root, "particle_smoke", kFireballTint);
    });
    pf::Resources::RegisterTemplate("Particles/Rainbow", [](pf::SceneObject& root) {
        BuildTrail(root, "particle_star", kRainbowTint);
    });
    pf::SceneObject* canvas = pf::Find("CanvasPots");
    const pf::Template splash("Splash", BuildSplash);
    for (int i = 0; i < kPotCount; ++i) {
        const float x = kFirstPotX + kPotPitch * i;
        pf::SceneObject* pot = pf::CreateObject("Pot" + std::to_string(i + 1));
        pot->transform().SetPosition({x, kPotsY, 0});
        auto* sr = pot->AddComponent<pf::SpriteRenderer>();
        sr->sprite = SpriteNamed("pot");
        sr->sortingOrder = kPotOrder;
        pot->AddComponent<pf::BoxCollider2D>()->SetSize(kPotBox);
        auto* p = pot->AddComponent<Pot>();
        p->score = kPotValues[i];
        p->splashTemplate = splash;
        if (canvas) {
            pf::UIText* label = UiLabel(
                canvas, {.name = "PotLabel" + std::to_string(i + 1),
                         .text = std::to_string(p->score),
                         .fontSize = kLabelFontSize,
                         .pos = {x * kUiPerWorld, (kPotsY - kLabelBelow - kCameraY) * kUiPerWorld},
                         .size = kLabelBox,
                         .color = kLabelColour});
            label->raycastTarget = false;
            p->label = label;
        }
    }

    pf::SceneObject* border = pf::CreateObject("RoundedBorder");
    border->SetLayer(kLayerRounded);
    border->transform().SetPosition({0, kRoundedBorderY, 0});
    auto* box = border->AddComponent<pf::BoxCollider2D>();
    box->SetSize(kRoundedBorderSize);
    box->SetTrigger(true);  // it removes field balls; shots and falling balls pass through
}

}  // namespace popfield::content
