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

constexpr pf::Vector2 kBarPos{0, 606};  // above the star icons, at the top of the screen
constexpr pf::Vector2 kBarSize{360, 24};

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

    for (const char* name : {"Star1", "Star2"}) {
        pf::UIImage* m = UiImage(bar, {.name = name, .sprite = "star_off", .size = {34, 34}});
        m->raycastTarget = false;
    }

    auto* slider = bar->AddComponent<pf::UISlider>();
    slider->interactable = false;
    slider->fillRect = fill->GetComponent<pf::UIRect>();
    slider->SetValueWithoutNotify(1);  // a full bar's value, read by the bar when enabled
    bar->AddComponent<ProgressBarScript>();
}

void BuildPopupTemplate(mainscript& controller) {
    controller.popupScore = pf::Template("PopupScore", [](pf::SceneObject& root) {
        root.AddComponent<pf::UIRect>()->SetSize({200, 70});
        UiLabel(&root, {.name = "Text",
                        .text = "0",
                        .fontSize = 44,
                        .size = {200, 70},
                        .color = pf::Color{1, 0.92f, 0.3f, 1}});
    });
}

void BuildFire(mainscript& controller) {
    pf::SceneObject* fire = controller.FireEffect.get();
    if (!fire) {
        fire = pf::CreateObject("FireEffect");
        fire->SetActive(false);
        controller.FireEffect = fire;
    }
    fire->transform().SetPosition({0, -4.3f, 0});  // under the catapult
    auto* ps = fire->AddComponent<pf::ParticleSystem>();
    ps->sprite = SpriteNamed("particle_spark");
    ps->startColor = {1, 0.75f, 0.2f, 1};
    ps->endColor = {1, 0.2f, 0.05f, 0};
    ps->startSize = 0.3f;
    ps->endSize = 0.08f;
    ps->speedMin = 0.8f;
    ps->speedMax = 1.8f;
    ps->spread = 50;
    ps->emitRadius = 0.35f;
    ps->burstCount = 0;
    ps->rate = 40;
    ps->loop = true;
    ps->sortingOrder = 70;
}

void BuildPraise(mainscript& controller) {
    pf::SceneObject* canvas = pf::CreateObject("CanvasPraise");
    auto* c = canvas->AddComponent<pf::Canvas>();
    c->sortingOrder = 5;
    c->blocksRaycasts = false;

    pf::SceneObject* praise = controller.perfect.get();
    if (!praise) {
        praise = pf::CreateObject("Perfect");
        praise->SetActive(false);
        controller.perfect = praise;
    }
    praise->transform().SetParent(&canvas->transform(), false);
    praise->AddComponent<pf::UIRect>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 150},
                                            {200, 200});
    auto* img = praise->AddComponent<pf::UIImage>();
    img->raycastTarget = false;
    UiLabel(
        praise,
        {.name = "Label", .text = "Perfect!", .fontSize = 64, .pos = {0, -130}, .size = {420, 90}});
    auto* p = praise->AddComponent<Perfect>();
    for (const char* s : {"star_on", "target_star"})
        if (auto sprite = SpriteNamed(s)) p->images.push_back(sprite);
}

}  // namespace

void BuildScoring(mainscript& controller) {
    pf::SceneObject* hud = pf::Find("CanvasStars");
    if (!hud) {
        hud = pf::CreateObject("CanvasStars");
        hud->AddComponent<pf::Canvas>()->sortingOrder = 2;
    }
    BuildStarBar(hud);
    BuildPopupTemplate(controller);
    BuildFire(controller);
    BuildPraise(controller);
}

}  // namespace popfield::content
