#pragma once
// `AnimationManager`: on every popup and panel of "Canvas". Its methods are the popups'
// buttons (play, close, continue, the shops, the settings, help, quit) and what every popup does
// when it opens and closes; what one popup does beyond that (the stars of "MenuPlay", the count-up
// of "MenuComplete", the continue offer) is its `PopupBehaviour`, from the table of popups.
#include <string>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/coro.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"

struct PopupBehaviour;

class AnimationManager : public pf::Component {
  public:
    // The continue offer of "MenuPreGameOver": this many moves for this many gems.
    static constexpr int kContinueMoves = 12;
    static constexpr int kContinuePrice = 12;
    // A rewarded video watched to the end, in the shops.
    static constexpr int kVideoGems = 3;
    // The name of the popup's opening animation; its last event is "OnFinished".
    static constexpr const char* kOpenClip = "Open";

    bool PlayOnEnable = true;  // the opening swish
    // Set by the popup's builder from the table of popups; none on a stand-alone button.
    const PopupBehaviour* behaviour = nullptr;

    void Awake() override;
    void OnEnable() override;  // the opening step

    // The end of the opening animation.
    void OnFinished();

    // ---- buttons ----
    void Play();
    void CloseMenu();
    void Next();
    void ShowGameOver();
    void BuyGems();
    void BuyLifeShop();
    // The shops' video button: gems for a rewarded video watched to the end.
    void WatchVideoForGems();
    void BuyLife(pf::SceneObject* button);
    void ShowSettings(pf::SceneObject* menuSettings);
    void SoundOff(pf::SceneObject* Off);
    void MusicOff(pf::SceneObject* Off);
    void Info();
    void Quit();
    void PlayTutorial();
    void PlaySoundButton();
    void Hide();

    // ---- the boost buttons of the game HUD and the boost shop ----
    // Only while playing: one boost from the stock, or the shop when there is none.
    void FiveBallsBoost();
    void ColorBallBoost();
    void FireBallBoost();
    // Opens "BoostShop" on one boost.
    void OpenBoostShop(BoostType boostType);
    // The shop's purchase: pays, uses the boost at once and closes the shop; with too few gems
    // a video is offered instead and the shop stays open.
    void BuyBoost(BoostType boostType, int price);

  private:
    void BoostButton(BoostType boostType);
    const std::string& popup() const { return sceneObject().name(); }
    // Shows a popup of "Canvas"; one that suspends play pauses a level in play.
    static void Open(const char* name);
};
