#pragma once
// `AnimationManager`: on every popup and panel of "Canvas". Its methods are the popups'
// buttons (play, close, continue, the shops, the settings, help, quit), and it runs what a popup
// does when it opens: the opening sound, the stars of the chosen level on "MenuPlay", and on
// "MenuComplete" the stars one by one and the score counting up.
#include <string>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/coro.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"

class AnimationManager : public pf::Component {
  public:
    // The continue offer of "MenuPreGameOver": this many moves for this many gems.
    static constexpr int kContinueMoves = 12;
    static constexpr int kContinuePrice = 12;
    // A rewarded video watched to the end, in the shops.
    static constexpr int kVideoGems = 3;
    // The score on "MenuComplete" counts up by this much a frame.
    static constexpr int kScoreStep = 500;
    static constexpr double kStarPause = 0.5;
    // The name of the popup's opening animation; its last event is "OnFinished".
    static constexpr const char* kOpenClip = "Open";

    bool PlayOnEnable = true;  // the opening swish

    void Awake() override;
    void OnEnable() override;  // the opening step

    // The end of the opening animation.
    void OnFinished();
    pf::Routine ShowStars();
    pf::Routine CountScore();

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
    void Hide();
};
