// The game scene's HUD on its own overlay: the level at the top left; below the launcher a band
// with the moves, the goal and the score with lives and gems; the boost buttons beside the
// launcher. Everything sits clear of the field, the launcher's aim and the pots.
#include <memory>
#include <string>

#include "content/assets/assets.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "content/scenes/map_scene.hpp"
#include "content/scenes/popups_content.hpp"
#include "content/scenes/ui_kit.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/animation.hpp"
#include "platform/ui/canvas.hpp"
#include "progress/save_notice.hpp"
#include "scoring/counter.hpp"
#include "scoring/target_icon.hpp"
#include "ui/animation_manager.hpp"

namespace popfield::content {

namespace {
using pf::Vector2;

// ---- values a designer tunes (overlay units from the screen centre, y up) ----------------
constexpr int kHudOrder = 3;      // over the pots' overlay and the star bar, under popups
constexpr int kNoticeOrder = 11;  // over the popups: the win must not look saved when it is not
constexpr Vector2 kNoticePos{0, 556}, kNoticeSize{640, 46};
// The band between the launcher (about 870 from the top) and the pots (about 1060).
constexpr float kBandY = -350;  // 924 to 1056 from the top
constexpr Vector2 kBandSize{720, 132};
constexpr float kMovesX = -262, kGoalX = -40, kScoreX = 222;
constexpr Vector2 kLevelPos{-290, 616};
// Under the score: lives, the time to the next life, gems (x of each from the band's centre).
constexpr float kPurseY = -42;
constexpr float kHeartX = 112, kLivesX = 144, kLifeTimerX = 202, kGemX = 268, kGemsX = 310;
constexpr int kLifeTimerFont = 22;
// Beside the launcher, below its launch line. Each takes presses over a kMinTouch square, side
// by side up to the screen's edge; the picture inside is smaller so the row keeps clear of the
// launcher's cart (which ends about 60 right of the centre).
constexpr float kBoostY = -228;
constexpr float kBoostX[3] = {120, 120 + kMinTouch, 120 + 2 * kMinTouch};
constexpr Vector2 kBoostPicture{80, 80};
constexpr float kGoalIconScale = 0.7f;
constexpr float kWarningPulse = 0.6f;  // seconds; it plays again while moves stay low
// The pause button opens the settings panel (built with the popups, before the HUD).
constexpr Vector2 kPausePos{-306, kBoostY};  // left of the launcher, clear of the field and the aim
constexpr int kCaptionFont = 22;
const pf::Color kCaption{1, 0.86f, 0.55f, 1};

pf::UIText* Counted(pf::SceneObject* parent, const std::string& name, int size, Vector2 pos,
                    Vector2 box) {
    pf::UIText* t = UiLabel(parent, {.name = name, .fontSize = size, .pos = pos, .size = box});
    t->sceneObject().AddComponent<Counter>();
    return t;
}

void Caption(pf::SceneObject* parent, const std::string& name, const std::string& text,
             Vector2 pos) {
    UiLabel(parent, {.name = name,
                     .text = text,
                     .fontSize = kCaptionFont,
                     .pos = pos,
                     .size = {170, 30},
                     .color = kCaption});
}

void BuildMoves(pf::SceneObject* band) {
    Caption(band, "MovesCaption", "MOVES", {kMovesX, 44});
    pf::UIText* moves = Counted(band, "Moves", 64, {kMovesX, -12}, {160, 80});
    auto* anim = moves->sceneObject().AddComponent<pf::Animation>();
    auto pulse = std::make_shared<pf::AnimationClip>("MovesWarning", kWarningPulse);
    pulse->ScaleKey(0, {1, 1, 1})
        .ScaleKey(kWarningPulse * 0.4f, {1.35f, 1.35f, 1})
        .ScaleKey(kWarningPulse, {1, 1, 1});
    anim->AddClip(pulse);
    anim->playAutomatically = false;
}

void BuildGoal(pf::SceneObject* band) {
    Caption(band, "GoalCaption", "GOAL", {kGoalX, 44});
    pf::UIImage* icon = UiImage(band, {.name = "TargetIcon",
                                       .sprite = "target_star",
                                       .pos = {kGoalX - 62, 2},
                                       .size = {90, 90},
                                       .raycastTarget = false});
    icon->sceneObject().transform().SetLocalScale({kGoalIconScale, kGoalIconScale, 1});
    auto* goal = icon->sceneObject().AddComponent<TargetIcon>();
    goal->targets = {SpriteNamed("target_star"), SpriteNamed("ball_centerball"),
                     SpriteNamed("ball_animal")};
    Counted(band, "Target", 44, {kGoalX + 30, 2}, {150, 60});
    Counted(band, "TargetDescription", 22, {kGoalX, -44}, {250, 52});
}

void BuildScoreAndPurse(pf::SceneObject* band) {
    Caption(band, "ScoreCaption", "SCORE", {kScoreX, 44});
    Counted(band, "Score", 44, {kScoreX, 6}, {230, 56});
    UiImage(band, {.name = "LifesIcon",
                   .sprite = "ui_icon_heart",
                   .pos = {kHeartX, kPurseY},
                   .size = {38, 38},
                   .raycastTarget = false});
    Counted(band, "Lifes", 30, {kLivesX, kPurseY}, {36, 40});
    AddLifeTimerLabel(band, kLifeTimerX, kPurseY, kLifeTimerFont);
    UiImage(band, {.name = "GemsIcon",
                   .sprite = "ui_icon_gem",
                   .pos = {kGemX, kPurseY},
                   .size = {38, 38},
                   .raycastTarget = false});
    Counted(band, "Gems", 30, {kGemsX, kPurseY}, {60, 40});
}

// Each button uses a boost from the stock, or opens the boost shop when there is none.
void BuildBoosts(pf::SceneObject* hud) {
    struct Boost {
        const char* button;
        const char* picture;
        const char* stock;
        void (AnimationManager::*use)();
    };
    const Boost boosts[3] = {
        {"FiveBallsButton", "ui_boost_five", "5BallsBoost", &AnimationManager::FiveBallsBoost},
        {"ColorBallButton", "ui_boost_color", "ColorBallBoost", &AnimationManager::ColorBallBoost},
        {"FireBallButton", "ui_boost_fire", "FireBallBoost", &AnimationManager::FireBallBoost},
    };
    for (int i = 0; i < 3; ++i) {
        const Boost& d = boosts[i];
        // An invisible square takes the presses; the picture over it darkens when held.
        pf::SceneObject* o = UiObject(hud, d.button, {kBoostX[i], kBoostY}, {kMinTouch, kMinTouch});
        o->AddComponent<pf::UIImage>()->color = {1, 1, 1, 0};
        pf::UIImage* picture = UiImage(o, {.name = "Picture",
                                           .sprite = d.picture,
                                           .size = kBoostPicture,
                                           .raycastTarget = false});
        auto* button = o->AddComponent<pf::UIButton>();
        button->targetGraphic = picture;
        Counted(o, d.stock, 26, {26, 28}, {44, 34});
        auto* manager = o->AddComponent<AnimationManager>();
        manager->PlayOnEnable = false;  // a button, not a popup
        pf::Ref<AnimationManager> m(manager);
        const auto use = d.use;
        button->onClick.AddListener([m, use] {
            if (AnimationManager* mm = m.get()) (mm->*use)();
        });
    }
}
// Hidden while progress is saved.
void BuildSaveNotice() {
    pf::SceneObject* canvas = pf::CreateObject("CanvasNotice");
    canvas->AddComponent<pf::Canvas>()->sortingOrder = kNoticeOrder;
    auto* keeper = canvas->AddComponent<SaveNotice>();
    pf::UIImage* back = UiImage(canvas, {.name = "SaveNotice",
                                         .sprite = "ui_shadow",
                                         .pos = kNoticePos,
                                         .size = kNoticeSize,
                                         .raycastTarget = false});
    back->preserveAspect = false;
    back->color = {1, 1, 1, 0.85f};
    pf::UIText* text = UiLabel(&back->sceneObject(), {.name = "Text",
                                                      .text = SaveNotice::kCannotSave,
                                                      .fontSize = 24,
                                                      .size = kNoticeSize,
                                                      .color = {1, 0.72f, 0.6f, 1}});
    text->raycastTarget = false;
    keeper->notice = &back->sceneObject();
    keeper->text = text;
    back->sceneObject().SetActive(false);
}
}  // namespace

void BuildHud(mainscript& /*controller*/) {
    pf::SceneObject* hud = pf::CreateObject("CanvasHud");
    hud->AddComponent<pf::Canvas>()->sortingOrder = kHudOrder;

    Caption(hud, "LevelCaption", "LEVEL", {kLevelPos.x - 26, kLevelPos.y});
    Counted(hud, "Level", 32, {kLevelPos.x + 44, kLevelPos.y}, {70, 40});

    pf::UIImage* band = UiImage(hud, {.name = "HudBand",
                                      .sprite = "ui_shadow",
                                      .pos = {0, kBandY},
                                      .size = kBandSize,
                                      .raycastTarget = false});
    band->preserveAspect = false;
    band->color = {1, 1, 1, 0.6f};
    BuildMoves(&band->sceneObject());
    BuildGoal(&band->sceneObject());
    BuildScoreAndPurse(&band->sceneObject());
    BuildBoosts(hud);
    BuildPauseButton(*hud, kPausePos);
    BuildSaveNotice();
}

}  // namespace popfield::content
