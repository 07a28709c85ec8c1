// The score's scene objects: the star bar with its markers, the floating score popup, the
// combo's fire and the praise popup.
#include <memory>
#include <vector>

#include "content/assets/assets.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "content/scenes/ui_kit.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/particles.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_slider.hpp"
#include "scoring/perfect.hpp"
#include "scoring/progress_bar_script.hpp"

namespace popfield::content {
namespace {

// ---- values a designer tunes (overlay units from the screen centre, y up) ----------------
constexpr pf::Vector2 kBarPos{0, 606};  // above the star icons, at the top of the screen
// Centred at y 606 and 24 high, the bar spans 594 to 618, just inside the reference layout's top
// edge at 640.
constexpr pf::Vector2 kBarSize{360, 24};
constexpr pf::Vector2 kBarMarkerSize{34, 34};
// The score popup that floats up where balls popped.
constexpr pf::Vector2 kPopupBox{200, 70};
constexpr int kPopupFontSize = 44;
const pf::Color kPopupColour{1, 0.92f, 0.3f, 1};
// The combo's fire, in world units under the catapult.
constexpr pf::Vector3 kFirePos{0, -4.3f, 0};
const pf::Color kFireStart{1, 0.75f, 0.2f, 1}, kFireEnd{1, 0.2f, 0.05f, 0};
constexpr float kFireStartSize = 0.3f, kFireEndSize = 0.08f;
constexpr float kFireSpeedMin = 0.8f, kFireSpeedMax = 1.8f;
constexpr float kFireSpread = 50;  // degrees
constexpr float kFireEmitRadius = 0.35f;
constexpr float kFireRate = 40;  // sparks a second
constexpr int kFireOrder = 70;
// The praise ("Perfect!") over the field.
constexpr int kPraiseCanvasOrder = 5;
constexpr pf::Vector2 kPraisePos{0, 150}, kPraiseSize{200, 200};
constexpr int kPraiseFontSize = 64;
// Relative to the praise's centre: the label spans y -175 to -85, so its top 15 units overlap the
// 200-high picture, whose lower edge is at -100.
constexpr pf::Vector2 kPraiseLabelPos{0, -130}, kPraiseLabelBox{420, 90};
constexpr int kStarsCanvasOrder = 2;

// The background's object is the bar itself: fill, markers, slider and ProgressBarScript all hang
// on it. Its pictures have raycasts off, so they take no presses.
void BuildStarBar(pf::SceneObject* canvas) {
    pf::UIImage* bg = UiImage(canvas, {.name = "ProgressBar",
                                       .sprite = "ui_star_bar_bg",
                                       .pos = kBarPos,
                                       .size = kBarSize,
                                       .type = pf::ImageType::Sliced});
    bg->raycastTarget = false;
    pf::SceneObject* bar = &bg->sceneObject();

    pf::SceneObject* fill = UiFill(bar, "Fill");
    auto* fillImg = fill->AddComponent<pf::UIImage>();
    fillImg->sprite = SpriteNamed("ui_star_bar_fill");
    fillImg->type = pf::ImageType::Sliced;
    fillImg->raycastTarget = false;

    // No position is given, so both markers start at the bar's centre.
    for (const char* name : {"Star1", "Star2"}) {
        pf::UIImage* m = UiImage(bar, {.name = name, .sprite = "star_off", .size = kBarMarkerSize});
        m->raycastTarget = false;
    }

    // For display only: the slider works on the fill's rect and, not being interactable, takes no
    // input from the player.
    auto* slider = bar->AddComponent<pf::UISlider>();
    slider->interactable = false;
    slider->fillRect = fill->GetComponent<pf::UIRect>();
    slider->SetValueWithoutNotify(1);  // a full bar's value, read by the bar when enabled
    bar->AddComponent<ProgressBarScript>();
}

// Only the recipe is stored here. The builder captures nothing, so a popup made from it doesn't
// depend on this controller; the text is a child with the same box as the root.
void BuildPopupTemplate(mainscript& controller) {
    controller.popupScore = pf::Template("PopupScore", [](pf::SceneObject& root) {
        root.AddComponent<pf::UIRect>()->SetSize(kPopupBox);
        UiLabel(&root, {.name = "Text",
                        .text = "0",
                        .fontSize = kPopupFontSize,
                        .size = kPopupBox,
                        .color = kPopupColour});
    });
}

// Works on the object already in FireEffect, or makes one and stores it there. A ParticleSystem is
// added either way, so run this once per controller.
void BuildFire(mainscript& controller) {
    pf::SceneObject* fire = controller.FireEffect.get();
    if (!fire) {
        fire = pf::CreateObject("FireEffect");
        // Switched off before the particles are added, so a new fire doesn't burn until something
        // activates it; a reused object keeps its own state.
        fire->SetActive(false);
        controller.FireEffect = fire;
    }
    fire->transform().SetPosition(kFirePos);
    auto* ps = fire->AddComponent<pf::ParticleSystem>();
    ps->sprite = SpriteNamed("particle_spark");
    ps->startColor = kFireStart;
    ps->endColor = kFireEnd;
    ps->startSize = kFireStartSize;
    ps->endSize = kFireEndSize;
    ps->speedMin = kFireSpeedMin;
    ps->speedMax = kFireSpeedMax;
    ps->spread = kFireSpread;
    ps->emitRadius = kFireEmitRadius;
    ps->burstCount = 0;  // a steady flame, no burst
    ps->rate = kFireRate;
    ps->loop = true;
    ps->sortingOrder = kFireOrder;
}

void BuildPraise(mainscript& controller) {
    pf::SceneObject* canvas = pf::CreateObject("CanvasPraise");
    auto* c = canvas->AddComponent<pf::Canvas>();
    c->sortingOrder = kPraiseCanvasOrder;
    // The praise appears over the field, so its canvas must let presses through to what lies
    // below.
    c->blocksRaycasts = false;

    pf::SceneObject* praise = controller.perfect.get();
    if (!praise) {
        praise = pf::CreateObject("Perfect");
        praise->SetActive(false);
        controller.perfect = praise;
    }
    praise->transform().SetParent(&canvas->transform(), false);
    praise->AddComponent<pf::UIRect>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, kPraisePos,
                                            kPraiseSize);
    auto* img = praise->AddComponent<pf::UIImage>();
    img->raycastTarget = false;
    UiLabel(praise, {.name = "Label",
                     .text = "Perfect!",
                     .fontSize = kPraiseFontSize,
                     .pos = kPraiseLabelPos,
                     .size = kPraiseLabelBox});
    auto* p = praise->AddComponent<Perfect>();
    // A picture that isn't found is skipped, so images gets no null entry from here but may end up
    // shorter than this list.
    for (const char* s : {"star_on", "target_star"})
        if (auto sprite = SpriteNamed(s)) p->images.push_back(sprite);
}

}  // namespace

// The star canvas is looked up by name and made only if absent; a found one keeps its own sorting
// order. It must exist before BuildStarBar, which parents the bar to it.
void BuildScoring(mainscript& controller) {
    pf::SceneObject* hud = pf::Find("CanvasStars");
    if (!hud) {
        hud = pf::CreateObject("CanvasStars");
        hud->AddComponent<pf::Canvas>()->sortingOrder = kStarsCanvasOrder;
    }
    BuildStarBar(hud);
    BuildPopupTemplate(controller);
    BuildFire(controller);
    BuildPraise(controller);
}

}  // namespace popfield::content
