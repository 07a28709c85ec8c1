// The popups of "map" and "game": layouts, texts and prices, with the buttons bound to the
// popups' `AnimationManager`. Panel coordinates are reference pixels from the panel's centre.
#include "content/scenes/popups_content.hpp"

#include <memory>
#include <string>

#include "content/assets/assets.hpp"
#include "content/scenes/ui_kit.hpp"
#include "levelplay/game_play.hpp"
#include "platform/core/engine.hpp"
#include "platform/render/animation.hpp"
#include "platform/ui/canvas.hpp"
#include "progress/offline_leaderboard.hpp"
#include "scoring/counter.hpp"
#include "scoring/target_icon.hpp"
#include "ui/animation_manager.hpp"
#include "ui/audio_settings_ui.hpp"
#include "ui/boost_shop.hpp"
#include "ui/popup_behaviour.hpp"
#include "ui/pre_tutorial.hpp"
#include "ui/tutorial.hpp"

namespace popfield::content {

namespace {
using pf::Vector2;

// ---- values a designer tunes ---------------------------------------------------------------
// A full refill of lives in "LiveShop", in gems (the player starts with 5 and a refill should
// be worth saving for).
constexpr int kLifeRefillPrice = 12;
// The opening animation: the panel grows from kOpenFrom, overshoots a little and settles.
constexpr float kOpenFrom = 0.82f, kOpenOvershoot = 1.04f, kOpenSeconds = 0.22f;
// BuildMenuPlay reads this to place the level number near the top edge. It is not passed to Popup,
// so a change here moves that label and leaves the panel's size as it is.
constexpr Vector2 kPanel{600, 700};
// 140 shorter than kPanel, so the top edge lies 70 lower. The small popups therefore place their
// own close button at y 226 instead of kClosePos's 296.
constexpr Vector2 kSmallPanel{600, 560};
// Puts the cross 6 inside the panel's corner: with half a button being 48, its right edge is at
// 246 + 48 = 294 of 300 and its top edge at 296 + 48 = 344 of 350.
constexpr Vector2 kClosePos{246, 296}, kCloseSize{96, 96};
constexpr Vector2 kMainButtonSize{300, 110};
constexpr Vector2 kStarSize{130, 130};
// A step of 150 leaves a gap of 20 between stars 130 wide, and the outer ones reach 215 from the
// centre, within the panel's half width of 300.
constexpr float kStarX[3] = {-150, 0, 150};
constexpr float kStarRise[3] = {0, 24, 0};  // the middle star sits higher
constexpr Vector2 kTogglesSize{120, 120};
constexpr Vector2 kPauseSize{96, 96};
constexpr Vector2 kTutorialPicture{480, 320};
constexpr Vector2 kSettingsButtonPos{300, -580};  // the map's, at the bottom right
const pf::Color kInk{0.45f, 0.16f, 0.3f, 1};      // dark text on the cream panel
const pf::Color kGold{1, 0.87f, 0.35f, 1};

// "BoostShop": one boost of each kind, in `BoostType` order. Five moves cost what five moves
// of the continue offer do; the balls that clear more cost more. A new player's 5 gems buy the
// first boost they try.
struct BoostOffer {
    // A sprite name, which BuildBoostShop turns into a sprite through SpriteNamed.
    const char* picture;
    const char* title;
    const char* description;
    // In gems. The shop gets its own copy, and the first offer's price is also the buy button's
    // starting text.
    int price;
};
const BoostOffer kBoostOffers[3] = {
    {"ui_boost_five", "Five more moves", "Five extra moves for this level, now.", 5},
    {"ui_boost_color", "Rainbow ball", "Pops every ball around where it lands.", 8},
    {"ui_boost_fire", "Fire ball", "Burns through up to nine balls.", 10},
};
constexpr Vector2 kBoostIconPos{0, 150}, kBoostIconSize{180, 180};

// One page of the help popup. The row's index, not its level, picks the picture: the row for level
// 11 has index 8 and goes with "tutorial_8". Inserting or moving a row therefore means renumbering
// the pictures after it. The table is sized by Tutorial::kPages: a surplus row does not compile,
// while a missing one leaves a null text that BuildTutorial would still try to copy.
struct TutorialPage {
    int level;
    const char* text;
};
// Each page shows what its level brings new, in one sentence.
const TutorialPage kTutorialPages[Tutorial::kPages] = {
    {1, "Aim, let go to shoot: three of a colour pop. Clear the top to win!"},
    {2, "Balls cut off from the top fall into the pots and score."},
    {3, "Free the cherry monster in the middle of the turning cluster."},
    {4, "Bounce a shot off the walls to reach the balls behind."},
    {5, "Tap the swap button to trade your ball for the next one."},
    {6, "Pop again and again for combos: the pots pay double, spiders catch falling balls."},
    {7, "Score more for more stars: the bar has three marks, one star each."},
    {8, "Boosts help: five more moves, the rainbow ball and the fire ball."},
    {11, "Hit a light and its whole row falls."},
    {15, "Clouds hide colours until a ball lands or pops beside them."},
    {17, "Black holes swallow your shot: aim around them."},
    {26, "Drop the creatures out of the field to rescue them all."},
    {41, "Catch the bonus pickups and the electric liana drifting across the field."},
};

// ---- builders --------------------------------------------------------------------------------
pf::Ref<AnimationManager> Manage(pf::SceneObject* popup, bool playOnEnable = true) {
    auto* m = popup->AddComponent<AnimationManager>();
    m->PlayOnEnable = playOnEnable;
    m->behaviour = &PopupBehaviourOf(popup->name());
    return pf::Ref<AnimationManager>(m);
}

// The panel grows in; the clip's last event is the manager's OnFinished.
void AddOpening(pf::SceneObject* popup) {
    // The Animation goes on the popup itself, the same object that carries the manager. Popup adds
    // the manager first and then calls this.
    auto* anim = popup->AddComponent<pf::Animation>();
    auto clip = std::make_shared<pf::AnimationClip>(AnimationManager::kOpenClip, kOpenSeconds);
    // The keys name the child "Image", so the popup's root keeps its own scale. With the present
    // values the panel starts at 0.82, reaches 1.04 at 0.22 * 0.6 = 0.132 s and settles at 1 at
    // 0.22 s. The event shares the time of the last key, so it marks the moment the panel has its
    // final size; change one and the other has to follow.
    clip->ScaleKey(0, {kOpenFrom, kOpenFrom, 1}, "Image")
        .ScaleKey(kOpenSeconds * 0.6f, {kOpenOvershoot, kOpenOvershoot, 1}, "Image")
        .ScaleKey(kOpenSeconds, {1, 1, 1}, "Image")
        .Event(kOpenSeconds, "OnFinished");
    anim->AddClip(clip);
    anim->playAutomatically = true;
}

// A popup with a panel, its manager and its opening.
pf::SceneObject* Popup(pf::SceneObject& canvas, const PopupDef& def, pf::Ref<AnimationManager>* m) {
    // Besides returning the popup, this fills the caller's `m`. It has to run before any button is
    // bound, since Button copies `m` by value and a copy taken earlier would stay empty.
    pf::SceneObject* p = UiPopup(&canvas, def);
    *m = Manage(p);
    AddOpening(p);
    return p;
}

// Binds a button to an action on the popup's manager. Buttons that must hand over an object, or
// that talk to another component, such as the buy buttons and the audio toggles, call UiButton and
// add their own listener.
template <class Fn>
pf::UIButton* Button(pf::SceneObject* parent, const ButtonDef& def, pf::Ref<AnimationManager> m,
                     Fn action) {
    pf::UIButton* b = UiButton(parent, def);
    // Both captures are copies, because the builder's locals are gone by the time of a click. If
    // the manager no longer exists, the click does nothing.
    b->onClick.AddListener([m, action] {
        if (AnimationManager* mm = m.get()) action(*mm);
    });
    return b;
}

void CloseButton(pf::SceneObject* panel, pf::Ref<AnimationManager> m) {
    // Fits panels of the default height only. The popups built with kSmallPanel bind the same
    // CloseMenu at a lower position themselves.
    Button(panel, {.name = "Close", .sprite = "ui_close", .pos = kClosePos, .size = kCloseSize}, m,
           [](AnimationManager& a) { a.CloseMenu(); });
}

pf::UIText* PanelText(pf::SceneObject* panel, const std::string& name, const std::string& text,
                      Vector2 pos, Vector2 size, int fontSize = 36) {
    // Dark ink without an outline, for text lying directly on the cream panel. Text on buttons
    // goes through UiLabel with its own defaults instead.
    return UiLabel(panel, {.name = name,
                           .text = text,
                           .fontSize = fontSize,
                           .pos = pos,
                           .size = size,
                           .color = kInk,
                           .outline = false});
}

// "Star1" ... "Star3" over their empty slots, hidden.
void StarSlots(pf::SceneObject* panel, float y) {
    // Each turn makes a pair at one position, the empty slot first so that the lit star lies over
    // it. With y 160 and i 1 the pair is "StarOff2" and "Star2" at {0, 184}. The names count from
    // 1 while the position tables count from 0.
    for (int i = 0; i < 3; ++i) {
        const Vector2 pos{kStarX[i], y + kStarRise[i]};
        const std::string n = std::to_string(i + 1);
        UiImage(panel, {.name = "StarOff" + n,
                        .sprite = "star_off",
                        .pos = pos,
                        .size = kStarSize,
                        .raycastTarget = false});
        UiImage(panel, {.name = "Star" + n,
                        .sprite = "star_on",
                        .pos = pos,
                        .size = kStarSize,
                        .raycastTarget = false})
            ->sceneObject()
            .SetActive(false);
    }
}

// A settings toggle: its first child is the "off" marker, shown while the stored value is 0.
void Toggle(pf::SceneObject* panel, const char* name, const char* icon, const char* caption,
            Vector2 pos, pf::Ref<AnimationManager> m, bool music) {
    // Made with UiButton because the click has to pass the marker along, which the actions given
    // to Button do not receive.
    pf::UIButton* b =
        UiButton(panel, {.name = name, .sprite = icon, .pos = pos, .size = kTogglesSize});
    // Keep this ahead of the caption below: the marker has to stay the button's first child.
    pf::UIImage* off =
        UiImage(&b->sceneObject(),
                {.name = "Off", .sprite = "ui_off", .size = kTogglesSize, .raycastTarget = false});
    off->sceneObject().SetActive(false);
    b->sceneObject().AddComponent<AudioSettingsUI>();
    // The button reaches 60 below its centre. The caption is 44 high around -88, so its top is at
    // -66, just clear of the icon.
    PanelText(&b->sceneObject(), "Caption", caption, {0, -88}, {200, 44}, 30);
    pf::Ref<pf::SceneObject> marker(&off->sceneObject());
    // The click sound is requested before the setting is switched, so it is played under the
    // setting as it was before the tap. `music` is fixed when the toggle is built and decides
    // which of the two settings this button changes.
    b->onClick.AddListener([m, marker, music] {
        AnimationManager* mm = m.get();
        if (!mm) return;
        mm->PlaySoundButton();
        if (music)
            mm->MusicOff(marker.get());
        else
            mm->SoundOff(marker.get());
    });
}

// The shops' offer for a player short of gems: a rewarded video, paid only when watched to the end.
void VideoForGems(pf::SceneObject* panel, Vector2 pos, pf::Ref<AnimationManager> m) {
    // The number in the label comes from the manager's own constant, so the text follows when
    // kVideoGems is changed.
    Button(panel,
           {.name = "WatchVideo",
            .sprite = "ui_button_blue",
            .label = "Video: +" + std::to_string(AnimationManager::kVideoGems) + " gems",
            .pos = pos,
            .size = {300, 84}},
           m, [](AnimationManager& a) { a.WatchVideoForGems(); });
}

void BuildLiveShop(pf::SceneObject& canvas) {
    pf::Ref<AnimationManager> m;
    pf::SceneObject* p =
        Popup(canvas, {.name = "LiveShop", .title = "Lives", .panelSize = kSmallPanel}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    UiImage(panel, {.name = "Heart",
                    .sprite = "ui_icon_heart",
                    .pos = {0, 96},
                    .size = {150, 150},
                    .raycastTarget = false});
    PanelText(panel, "Text", "Fill up all your lives", {0, -20}, {480, 60});
    // Has no caption of its own; the gem and the price added below stand in its place, side by
    // side.
    pf::UIButton* buy = UiButton(panel, {.name = "Buy", .pos = {0, -150}, .size = kMainButtonSize});
    UiImage(&buy->sceneObject(), {.name = "Gem",
                                  .sprite = "ui_icon_gem",
                                  .pos = {-50, 6},
                                  .size = {64, 64},
                                  .raycastTarget = false});
    // In this builder kLifeRefillPrice goes nowhere but into this label, and the click passes
    // BuyLife the button that carries it. Keep the text a bare number and the label a child of the
    // button.
    UiLabel(&buy->sceneObject(), {.name = "Price",
                                  .text = std::to_string(kLifeRefillPrice),
                                  .fontSize = 48,
                                  .pos = {30, 4},
                                  .size = {120, 80}});
    // The button itself, not the popup, is what BuyLife receives.
    pf::Ref<pf::SceneObject> self(&buy->sceneObject());
    buy->onClick.AddListener([m, self] {
        if (AnimationManager* mm = m.get()) mm->BuyLife(self.get());
    });
    VideoForGems(panel, {0, -240}, m);
    Button(panel, {.name = "Close", .sprite = "ui_close", .pos = {246, 226}, .size = kCloseSize}, m,
           [](AnimationManager& a) { a.CloseMenu(); });
}

// The settings panel; in a level it is the pause menu.
void BuildSettings(pf::SceneObject& canvas, bool inGame) {
    // Both forms are named "Settings", so ManagerOf finds the panel by the same name in either
    // scene. The toggles are common to both; `inGame` chooses the title and the buttons beneath
    // them.
    pf::Ref<AnimationManager> m;
    pf::SceneObject* p =
        Popup(canvas, {.name = "Settings", .title = inGame ? "Paused" : "Settings"}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    Toggle(panel, "SoundOff", "ui_icon_sound", "Sound", {-100, 130}, m, false);
    Toggle(panel, "MusicOff", "ui_icon_music", "Music", {100, 130}, m, true);
    // Refers to the whole popup, for the help button, which has to hide it.
    pf::Ref<pf::SceneObject> self(p);
    if (inGame) {
        // The pause form has no cross. This button takes its place and calls the same CloseMenu.
        Button(panel,
               {.name = "Resume", .label = "Resume", .pos = {0, -60}, .size = kMainButtonSize}, m,
               [](AnimationManager& a) { a.CloseMenu(); });
        Button(panel,
               {.name = "Quit",
                .sprite = "ui_button_red",
                .label = "Quit level",
                .pos = {0, -200},
                .size = kMainButtonSize},
               m, [](AnimationManager& a) {
                   a.PlaySoundButton();
                   a.Quit();
               });
    } else {
        Button(panel,
               {.name = "Info",
                .sprite = "ui_button_blue",
                .label = "How to play",
                .pos = {0, -60},
                .size = kMainButtonSize},
               m, [self](AnimationManager& a) {
                   // The panel is switched off directly, without CloseMenu, and before Info is
                   // called, so it is already out of the way of whatever Info brings up.
                   a.PlaySoundButton();
                   if (self) self->SetActive(false);
                   a.Info();
               });
        Button(panel,
               {.name = "Quit",
                .sprite = "ui_button_red",
                .label = "Quit game",
                .pos = {0, -200},
                .size = kMainButtonSize},
               m, [](AnimationManager& a) {
                   a.PlaySoundButton();
                   a.Quit();
               });
        CloseButton(panel, m);
    }
}

void BuildMenuPlay(pf::SceneObject& canvas) {
    pf::Ref<AnimationManager> m;
    // The title holds only the word; the number is a separate label, so that it can change with
    // the chosen level. It sits at x 100 and y 700 / 2 - 78 = 272.
    pf::SceneObject* p = Popup(canvas, {.name = "MenuPlay", .title = "Level"}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    // The number beside the title: the chosen level.
    UiLabel(
        panel,
        {.name = "Level", .fontSize = 46, .pos = {100, kPanel.y * 0.5f - 78}, .size = {110, 80}})
        ->sceneObject()
        .AddComponent<Counter>();
    StarSlots(panel, 160);
    // The best score, where the leaderboard slot looks for it.
    pf::SceneObject* slot = UiObject(p, "Slot", {0, 30}, {400, 90});
    PanelText(slot, "Caption", "Best score", {0, 26}, {400, 40}, 28);
    // `Offlineleadboard` fills it when the popup opens.
    PanelText(slot, "Score", "0", {0, -16}, {400, 56}, 44);
    p->AddComponent<Offlineleadboard>();
    pf::UIImage* icon = UiImage(panel, {.name = "TargetIcon",
                                        .sprite = "target_star",
                                        .pos = {-190, -70},
                                        .size = {90, 90},
                                        .raycastTarget = false});
    // The star comes first and the centre ball second, the same order in which the pictures of
    // PreTutorial begin. Keep the two lists in step.
    icon->sceneObject().AddComponent<TargetIcon>()->targets = {SpriteNamed("target_star"),
                                                               SpriteNamed("ball_centerball")};
    pf::UIText* goal = PanelText(panel, "TargetDescription", "", {40, -70}, {380, 90}, 32);
    goal->sceneObject().AddComponent<Counter>();
    // MenuPreGameOver and MenuGameOver bind this same Play method, each through the manager of its
    // own popup, so a change to it touches the "Play", "Play on" and "Map" buttons alike.
    Button(panel, {.name = "Play", .label = "Play", .pos = {0, -220}, .size = kMainButtonSize}, m,
           [](AnimationManager& a) { a.Play(); });
    CloseButton(panel, m);
}

void BuildTutorial(pf::SceneObject& canvas) {
    pf::Ref<AnimationManager> m;
    pf::SceneObject* p = Popup(canvas, {.name = "Tutorial", .title = "How to play"}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    // Picture and text both start on page 0, so the popup is consistent even before a page has
    // been chosen.
    pf::UIImage* picture = UiImage(panel, {.name = "Picture",
                                           .sprite = "tutorial_0",
                                           .pos = {0, 70},
                                           .size = kTutorialPicture,
                                           .raycastTarget = false});
    pf::UIText* text = PanelText(panel, "Text", kTutorialPages[0].text, {0, -140}, {500, 110}, 32);
    auto* tutorial = p->AddComponent<Tutorial>();
    tutorial->label = text;
    tutorial->picture = picture;
    // Copies the texts in table order, so that a page number means the same row here and in
    // pictureOf.
    for (int i = 0; i < Tutorial::kPages; ++i)
        tutorial->labels.emplace_back(kTutorialPages[i].text);
    // Pages count from 0, as in "tutorial_0" for the first row. A sprite is looked up when its
    // page is asked for, not for the whole set while the scene is being built.
    tutorial->pictureOf = [](int page) { return SpriteNamed("tutorial_" + std::to_string(page)); };
    Button(panel, {.name = "Ok", .label = "Got it", .pos = {0, -255}, .size = {260, 100}}, m,
           [](AnimationManager& a) { a.CloseMenu(); });
    CloseButton(panel, m);
}

void BuildLevelCleared(pf::SceneObject& canvas) {
    // A bare banner with no manager, opening or button. Nothing in it can dismiss it, so the code
    // that shows it also has to hide it. It does not go through Popup, which is why it is switched
    // off by hand at the end.
    pf::SceneObject* p = UiFill(&canvas, "LevelCleared");
    UiLabel(p, {.name = "Text",
                .text = "Level cleared!",
                .fontSize = 84,
                .pos = {0, 120},
                .size = {680, 140},
                .color = kGold});
    p->SetActive(false);
}

void BuildMenuComplete(pf::SceneObject& canvas) {
    pf::Ref<AnimationManager> m;
    pf::SceneObject* p = Popup(canvas, {.name = "MenuComplete", .title = "Level complete"}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    // This builder only sets up placeholders: hidden stars and a score of 0. It keeps no pointers
    // to them, so other code has to find them through their names in the popup.
    StarSlots(panel, 140);
    PanelText(panel, "ScoreCaption", "Score", {0, 10}, {300, 44}, 30);
    PanelText(panel, "Scores", "0", {0, -44}, {420, 90}, 64);
    Button(panel, {.name = "Next", .label = "Next", .pos = {0, -210}, .size = kMainButtonSize}, m,
           [](AnimationManager& a) { a.Next(); });
    CloseButton(panel, m);
}

void BuildOutOfMoves(pf::SceneObject& canvas) {
    pf::SceneObject* p = UiFill(&canvas, "OutOfMoves");
    // Turning preserveAspect off lets the button sprite stretch to the full 560 by 160 instead of
    // being fitted inside it.
    UiImage(p, {.name = "Image", .sprite = "ui_button_red", .pos = {0, 120}, .size = {560, 160}})
        ->preserveAspect = false;
    UiLabel(p, {.name = "Text",
                .text = "Out of moves!",
                .fontSize = 64,
                .pos = {0, 124},
                .size = {540, 120}});
    // There is a manager but no AddOpening, so this banner appears at full size and has no clip to
    // send OnFinished.
    Manage(p, false);  // the lose sequence plays its own sound
    p->SetActive(false);
}

void BuildMenuPreGameOver(pf::SceneObject& canvas) {
    pf::Ref<AnimationManager> m;
    pf::SceneObject* p = Popup(
        canvas, {.name = "MenuPreGameOver", .title = "Out of moves", .panelSize = kSmallPanel}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    // Built from the manager's constant, so the offer in the text follows kContinueMoves.
    PanelText(panel, "Text",
              "Play on with " + std::to_string(AnimationManager::kContinueMoves) + " more moves?",
              {0, 80}, {480, 120}, 38);
    // The button carries three pieces in a row, given as spans from its centre: the words from
    // -150 to 30, the gem from 61 to 115 and the price from 110 to 170. All fit within its half
    // width of 190; a longer caption would run into the gem.
    pf::UIButton* go =
        Button(panel, {.name = "Continue", .label = "", .pos = {0, -100}, .size = {380, 110}}, m,
               [](AnimationManager& a) { a.Play(); });
    UiLabel(
        &go->sceneObject(),
        {.name = "Text", .text = "Play on", .fontSize = 42, .pos = {-60, 4}, .size = {180, 80}});
    UiImage(&go->sceneObject(), {.name = "Gem",
                                 .sprite = "ui_icon_gem",
                                 .pos = {88, 6},
                                 .size = {54, 54},
                                 .raycastTarget = false});
    UiLabel(&go->sceneObject(), {.name = "Price",
                                 .text = std::to_string(AnimationManager::kContinuePrice),
                                 .fontSize = 34,
                                 .pos = {140, 4},
                                 .size = {60, 60}});
    VideoForGems(panel, {0, -210}, m);
    Button(panel, {.name = "Close", .sprite = "ui_close", .pos = {246, 226}, .size = kCloseSize}, m,
           [](AnimationManager& a) { a.CloseMenu(); });
}

void BuildMenuGameOver(pf::SceneObject& canvas) {
    pf::Ref<AnimationManager> m;
    pf::SceneObject* p = Popup(
        canvas, {.name = "MenuGameOver", .title = "Level failed", .panelSize = kSmallPanel}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    UiImage(panel, {.name = "Heart",
                    .sprite = "ui_icon_heart",
                    .pos = {0, 90},
                    .size = {120, 120},
                    .raycastTarget = false});
    PanelText(panel, "Text", "No moves left. Try again from the map!", {0, -20}, {480, 100}, 34);
    // Labelled "Map" but bound to the manager's Play, while the cross below calls CloseMenu. The
    // two are separate paths through the manager.
    Button(panel, {.name = "Play", .label = "Map", .pos = {0, -150}, .size = kMainButtonSize}, m,
           [](AnimationManager& a) { a.Play(); });
    Button(panel, {.name = "Close", .sprite = "ui_close", .pos = {246, 226}, .size = kCloseSize}, m,
           [](AnimationManager& a) { a.CloseMenu(); });
}

// The card is the popup's first child, so the mode's picture is the image `PreTutorial` finds.
void BuildPreTutorial(pf::SceneObject& canvas) {
    // Put together by hand and without an AnimationManager: its one button speaks to PreTutorial
    // instead. The shade is an image on this root object, not a child, which is what leaves the
    // card as the first child.
    pf::SceneObject* dim = UiFill(&canvas, "PreTutorial");
    auto* shade = dim->AddComponent<pf::UIImage>();
    shade->sprite = SpriteNamed("ui_shadow");
    shade->color = {1, 1, 1, 0.85f};
    pf::UIImage* panel = UiImage(dim, {.name = "Card", .sprite = "ui_panel", .size = {600, 640}});
    panel->preserveAspect = false;
    // Switched off before PreTutorial is added, so the component joins an inactive object and has
    // its pictures and its image set by the time the popup is first shown.
    dim->SetActive(false);
    pf::SceneObject* card = &panel->sceneObject();
    pf::UIImage* picture = UiImage(card, {.name = "Picture",
                                          .sprite = "ui_icon_target",
                                          .pos = {0, 50},
                                          .size = {160, 160},
                                          .raycastTarget = false});
    UiLabel(
        card,
        {.name = "Title", .text = "Your goal", .fontSize = 46, .pos = {0, 242}, .size = {480, 80}});
    PanelText(card, "Text", "Pop the balls and reach the goal!", {0, -90}, {500, 90}, 34);
    auto* intro = dim->AddComponent<PreTutorial>();
    intro->pictures = {SpriteNamed("target_star"), SpriteNamed("ball_centerball"),
                       SpriteNamed("butterfly")};
    intro->image = picture;
    pf::UIButton* go = UiButton(
        card, {.name = "Play", .label = "Play", .pos = {0, -210}, .size = kMainButtonSize});
    pf::Ref<PreTutorial> ref(intro);
    // The button only asks the intro to stop; hiding the popup and going on with the level are
    // left to PreTutorial.
    go->onClick.AddListener([ref] {
        if (PreTutorial* t = ref.get()) t->Stop();
    });
}

// The shop the boost buttons open when their stock is empty: the boost's picture, name and
// line, and a buy button showing the price.
void BuildBoostShop(pf::SceneObject& canvas) {
    pf::Ref<AnimationManager> m;
    pf::SceneObject* p = Popup(canvas, {.name = "BoostShop", .title = "Boost"}, &m);
    pf::SceneObject* panel = PopupPanel(p);
    auto* shop = p->AddComponent<BoostShop>();
    // Fills four parallel lists, so one index describes one boost: index 1 gives the rainbow
    // ball's picture, title, description and price of 8. Each offer must add to all four, or the
    // later entries no longer match.
    for (const BoostOffer& o : kBoostOffers) {
        shop->icons.push_back(SpriteNamed(o.picture));
        shop->titles.emplace_back(o.title);
        shop->descriptions.emplace_back(o.description);
        shop->prices.push_back(o.price);
    }
    // The widgets are handed to the shop so that it can change them for the boost being offered.
    // Until then they show offer 0, the five extra moves.
    shop->icon = UiImage(panel, {.name = "Icon",
                                 .sprite = kBoostOffers[0].picture,
                                 .pos = kBoostIconPos,
                                 .size = kBoostIconSize,
                                 .raycastTarget = false});
    shop->title = PanelText(panel, "Name", kBoostOffers[0].title, {0, 16}, {500, 64}, 46);
    shop->description =
        PanelText(panel, "Description", kBoostOffers[0].description, {0, -76}, {460, 90}, 30);
    // Bound to BoostShop below, not to the manager, because the shop holds the prices and the
    // boost on offer. Only the cross goes through the manager.
    pf::UIButton* buy = UiButton(panel, {.name = "Buy", .pos = {0, -210}, .size = kMainButtonSize});
    UiImage(&buy->sceneObject(), {.name = "Gem",
                                  .sprite = "ui_icon_gem",
                                  .pos = {-50, 6},
                                  .size = {64, 64},
                                  .raycastTarget = false});
    shop->price = UiLabel(&buy->sceneObject(), {.name = "Price",
                                                .text = std::to_string(kBoostOffers[0].price),
                                                .fontSize = 48,
                                                .pos = {30, 4},
                                                .size = {120, 80}});
    pf::Ref<BoostShop> ref(shop);
    buy->onClick.AddListener([ref] {
        if (BoostShop* s = ref.get()) s->BuyBoost();
    });
    CloseButton(panel, m);
}

// Finds a popup by its name directly under the object called "Canvas" and returns its manager, or
// null if the canvas, the popup or the manager is not there. The popups must have been built
// before this is called.
AnimationManager* ManagerOf(const char* popup) {
    pf::SceneObject* canvas = pf::Find("Canvas");
    pf::Transform* t = canvas ? canvas->transform().Find(popup) : nullptr;
    return t ? t->sceneObject().GetComponent<AnimationManager>() : nullptr;
}
}  // namespace

void BuildMapPopups(pf::SceneObject& canvas) {
    // Settings has to exist before the ManagerOf lookup further down, and that lookup goes by
    // name, so `canvas` must be the object called "Canvas".
    BuildMenuPlay(canvas);
    BuildTutorial(canvas);
    BuildSettings(canvas, false);
    BuildLiveShop(canvas);  // over "MenuPlay": Play without lives opens it

    // The settings button beside the popups' canvas, so it never counts as an open popup.
    pf::SceneObject* buttons = pf::CreateObject("CanvasMenuButtons");
    auto* c = buttons->AddComponent<pf::Canvas>();
    // One step below the popups' canvas, so that an open popup covers the button: if the popups
    // are drawn at 10, the button is at 9. When `canvas` has no Canvas component, the new canvas
    // keeps its default order.
    if (auto* own = canvas.GetComponent<pf::Canvas>()) c->sortingOrder = own->sortingOrder - 1;
    pf::Ref<AnimationManager> settings(ManagerOf("Settings"));
    // Taken from the manager's own object, the popup's root. It stays empty if no Settings popup
    // was found.
    pf::Ref<pf::SceneObject> panel(settings ? &settings->sceneObject() : nullptr);
    pf::UIButton* b = UiButton(buttons, {.name = "SettingsButton",
                                         .sprite = "ui_icon_settings",
                                         .pos = kSettingsButtonPos,
                                         .size = kPauseSize});
    PinToEdge(b->sceneObject(), Edge::Bottom);
    b->onClick.AddListener([settings, panel] {
        if (AnimationManager* m = settings.get()) m->ShowSettings(panel.get());
    });
}

void BuildGamePopups(pf::SceneObject& canvas) {
    // The order decides what lies on top, as with LiveShop on the map: Settings and the two shops
    // come last and so lie over the popups that end a level.
    BuildLevelCleared(canvas);
    BuildMenuComplete(canvas);
    BuildOutOfMoves(canvas);
    BuildMenuPreGameOver(canvas);
    BuildMenuGameOver(canvas);
    BuildPreTutorial(canvas);
    BuildSettings(canvas, true);
    BuildLiveShop(canvas);
    BuildBoostShop(canvas);
}

void BuildPauseButton(pf::SceneObject& hud, pf::Vector2 pos) {
    // Looked up once, here. Call this after BuildGamePopups; otherwise the reference stays empty
    // and the button does nothing for the life of the scene.
    pf::Ref<AnimationManager> settings(ManagerOf("Settings"));
    pf::Ref<pf::SceneObject> panel(settings ? &settings->sceneObject() : nullptr);
    pf::UIButton* b = UiButton(
        &hud, {.name = "PauseButton", .sprite = "ui_icon_pause", .pos = pos, .size = kPauseSize});
    b->onClick.AddListener([settings, panel] {
        // Only over play itself: a level that is being won or lost cannot be left half way.
        const GameState s = GamePlay::Current();
        // The state is read at each click, not when the button is built. Pause is let through as
        // well, so that a second tap can close the panel.
        if (s != GameState::Playing && s != GameState::Pause) return;
        if (AnimationManager* m = settings.get()) m->ShowSettings(panel.get());
    });
}

void BuildLivesButton(pf::SceneObject& parent, pf::Vector2 pos, pf::Vector2 size) {
    // Needs the LiveShop popup to be there already, so build the scene's popups first. Both
    // BuildMapPopups and BuildGamePopups make one, which lets this button serve either scene.
    pf::Ref<AnimationManager> shop(ManagerOf("LiveShop"));
    pf::UIButton* b = UiButton(
        &parent, {.name = "LifesButton", .sprite = "ui_icon_heart", .pos = pos, .size = size});
    b->onClick.AddListener([shop] {
        if (AnimationManager* m = shop.get()) m->BuyLifeShop();
    });
}

}  // namespace popfield::content
