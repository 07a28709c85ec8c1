#include "ui/animation_manager.hpp"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "ads/ads_manager.hpp"
#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "state/game_status.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/names.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/application.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "ui/boost_shop.hpp"
#include "ui/interstitials.hpp"
#include "ui/popup_behaviour.hpp"
#include "sound/sound_base.hpp"

namespace {
constexpr const char* kCanvas = "Canvas";

// Takes a pointer to the member, not the clip, so the bank is read only once it is known to exist;
// without a bank the call is silent.
void PlayClip(std::shared_ptr<pf::AudioClip> SoundBase::*clip) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->*clip);
}
void Click() {
    PlayClip(&SoundBase::click);
}
void Swish(size_t i) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySwish(i);
}

bool InGame() {
    return pf::SceneManager::activeSceneName() == "game";
}

using popup::Child;

// A price text of digits only; anything else is no price (nothing is bought).
bool ReadPrice(const std::string& text, int* price) {
    // strtol would turn an empty text into 0, which would make the purchase free.
    if (text.empty()) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    // strtol sets errno only on failure, so a value left by an earlier call would reject a good
    // price.
    errno = 0;
    const long v = std::strtol(text.c_str(), nullptr, 10);
    // The cap also keeps the cast to int in range: "1000000" is still a price, "1000001" is not.
    if (errno != 0 || v > 1000000) return false;
    *price = static_cast<int>(v);
    return true;
}

// Volume 0 or 1 on the source of `holder` and in the store under `key`; the marker shows "off".
void ToggleAudio(pf::SceneObject* holder, pf::SceneObject* marker, const char* key) {
    // The marker is where the current state is read from; without it there is no telling which way
    // to switch.
    if (!marker) {
        pf::Log("ui", std::string("the ") + key + " toggle has no off marker");
        return;
    }
    // A hidden marker means the sound is on, so the press turns it off: volume 0, marker shown, 0
    // stored. With no holder the choice is still stored.
    const bool turnOff = !marker->activeSelf();
    const int volume = turnOff ? 0 : 1;
    if (holder)
        if (auto* src = holder->GetComponent<pf::AudioSource>())
            src->SetVolume(static_cast<float>(volume));
    marker->SetActive(turnOff);
    pf::Prefs::SetInt(key, volume);
    pf::Prefs::Flush();
}

// The colour and fire boosts turn the catapult's ball; for a frame after a launch there is
// none, and a boost spent then would be paid for and lost.
bool BoostHasItsBall(BoostType type) {
    // This boost does not depend on a ball in the catapult.
    if (type == BoostType::FiveBallsBoost) return true;
    const mainscript* m = mainscript::Instance.get();
    const Grid* cat = m && m->boxCatapult ? m->boxCatapult->GetComponent<Grid>() : nullptr;
    return cat && cat->Busy();
}
}  // namespace

void AnimationManager::Awake() {
    // The clip's last event calls this by name, so the string has to match the event.
    BindMethod("OnFinished", [this] { OnFinished(); });
}

void AnimationManager::OnEnable() {
    if (PlayOnEnable) Swish(0);
    if (behaviour && behaviour->opened) behaviour->opened(*this);
}

void AnimationManager::OnFinished() {
    if (behaviour && behaviour->finished) behaviour->finished(*this);
}

void AnimationManager::Open(const char* name) {
    SetPopupActive(kCanvas, name, true);
    // A panel over a level in play holds the play until it is closed.
    if (InGame() && CurrentGameState() == GameState::Playing)
        SetGameState(GameState::Pause);
}

void AnimationManager::Hide() {
    sceneObject().SetActive(false);
}

void AnimationManager::Play() {
    Click();
    if (behaviour && behaviour->play)
        behaviour->play(*this);
    else
        ads::ShowAdmobAd();
}

void AnimationManager::CloseMenu() {
    Click();
    if (behaviour && behaviour->closed) behaviour->closed(*this);
    if (InGame() && CurrentGameState() == GameState::Pause)
        SetGameState(GameState::WaitAfterClose);
    Swish(1);
    Hide();
}

void AnimationManager::Next() {
    Click();
    CloseMenu();
}

void AnimationManager::ShowGameOver() {
    PlayClip(&SoundBase::gameOver);
    SetPopupActive(kCanvas, "MenuGameOver", true);
}

void AnimationManager::BuyGems() {
    // There is no gem shop: the player is offered a video instead.
    Click();
    ads::ShowVidraAd();
}

void AnimationManager::WatchVideoForGems() {
    Click();
    AdsManager* ads = AdsManager::Instance.get();
    if (!ads) return;
    // Only a video watched to the end pays; the record of the scene that is open then gets it.
    ads->ShowAdRewardedVideo(
        [] {
            if (InitScript* record = InitScript::Instance.get()) record->AddGems(kVideoGems);
        },
        [] { pf::Log("ui", "no video to watch right now"); }, nullptr);
}

void AnimationManager::BuyLifeShop() {
    Click();
    // With all lives present the press only makes its click.
    if (InitScript::Lifes < InitScript::CapOfLife) Open("LiveShop");
}

void AnimationManager::BuyLife(pf::SceneObject* button) {
    Click();
    pf::SceneObject* priceObj = button ? Child(*button, "Price") : nullptr;
    const pf::UIText* text = priceObj ? priceObj->GetComponent<pf::UIText>() : nullptr;
    int price = 0;
    if (!text || !ReadPrice(text->text, &price)) {
        pf::Log("ui", "the life shop's button has no price to read; nothing bought");
        return;
    }
    InitScript* record = InitScript::Instance.get();
    // With too few gems the shop just stays open. A price equal to the gems held is accepted and
    // leaves 0.
    if (!record || InitScript::Gems < price) return;
    record->SpendGems(price);
    record->RestoreLifes();
    CloseMenu();
}

void AnimationManager::ShowSettings(pf::SceneObject* menuSettings) {
    Click();
    if (menuSettings) {
        if (!menuSettings->activeSelf()) {
            menuSettings->SetActive(true);
            if (InGame() && CurrentGameState() == GameState::Playing)
                SetGameState(GameState::Pause);
        } else {
            menuSettings->SetActive(false);
            if (InGame() && CurrentGameState() == GameState::Pause)
                SetGameState(GameState::WaitAfterClose);
        }
    }
    ads::ShowAdmobAd();
}

void AnimationManager::SoundOff(pf::SceneObject* Off) {
    SoundBase* bank = SoundBase::Instance.get();
    ToggleAudio(bank ? &bank->sceneObject() : nullptr, Off, key::Sound);
}

void AnimationManager::MusicOff(pf::SceneObject* Off) {
    // In a scene without a "Music" object the marker and the stored value still change.
    ToggleAudio(pf::Find("Music"), Off, key::Music);
}

void AnimationManager::Info() {
    const std::string& scene = pf::SceneManager::activeSceneName();
    SetPopupActive(kCanvas, scene == "map" || scene == "menu" ? "Tutorial" : "PreTutorial", true);
    ads::ShowAdmobAd();
}

void AnimationManager::Quit() {
    if (InGame()) {
        // The life spent on Play comes back: leaving is not losing.
        if (InitScript* record = InitScript::Instance.get()) record->AddLife(1);
        pf::SceneManager::LoadScene("map");
    } else {
        pf::Application::Quit();
    }
}

void AnimationManager::PlayTutorial() {
    // Straight to play, without what a change of state would start.
    if (GamePlay* gp = GamePlay::Instance.get()) gp->gameStatus = GameState::Playing;
}

void AnimationManager::PlaySoundButton() {
    Click();
}

void AnimationManager::FiveBallsBoost() {
    BoostButton(BoostType::FiveBallsBoost);
}

void AnimationManager::ColorBallBoost() {
    BoostButton(BoostType::ColorBallBoost);
}

void AnimationManager::FireBallBoost() {
    BoostButton(BoostType::FireBallBoost);
}

void AnimationManager::BoostButton(BoostType boostType) {
    if (CurrentGameState() != GameState::Playing) return;
    Click();
    InitScript* record = InitScript::Instance.get();
    if (!record) return;
    if (record->BoostCount(boostType) < 1)
        OpenBoostShop(boostType);
    else if (BoostHasItsBall(boostType))
        record->SpendBoost(boostType);
}

void AnimationManager::OpenBoostShop(BoostType boostType) {
    Click();
    pf::SceneObject* canvas = pf::Find(kCanvas);
    pf::SceneObject* popup = canvas ? Child(*canvas, "BoostShop") : nullptr;
    BoostShop* shop = popup ? popup->GetComponent<BoostShop>() : nullptr;
    // SetBoost is what pauses play, so leaving here without a shop does not strand the level in
    // Pause.
    if (!shop) {
        pf::Log("ui", "there is no \"BoostShop\" popup under \"Canvas\" to sell boosts");
        return;
    }
    shop->SetBoost(boostType);
}

void AnimationManager::BuyBoost(BoostType boostType, int price) {
    Click();
    if (InitScript::Gems < price) {
        BuyGems();
        return;
    }
    InitScript* record = InitScript::Instance.get();
    // The next ball is on its way into the catapult: the player can buy a moment later.
    if (!record || !BoostHasItsBall(boostType)) return;
    // The purchase passes through the stock: one boost goes in and is spent at once, then
    // CloseMenu hides the shop and resumes play.
    record->BuyBoost(boostType, 1, price);
    record->SpendBoost(boostType);
    CloseMenu();
}
