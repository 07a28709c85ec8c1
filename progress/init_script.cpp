#include "progress/init_script.hpp"

#include <cstdio>

#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/record_time.hpp"
#include "ui/sound_base.hpp"

namespace InitScriptName {

pf::Ref<InitScript> InitScript::Instance;
int InitScript::Lifes = 0;
int InitScript::CapOfLife = 5;
int InitScript::Gems = 0;
float InitScript::RestLifeTimer = 0;
std::string InitScript::DateOfExit;

namespace {
constexpr int kStartGems = 5;

std::string Key(BoostType b) {
    return std::string(BoostTypeName(b));
}

void SetVolume(pf::SceneObject* o, int value) {
    if (!o) return;
    if (auto* src = o->GetComponent<pf::AudioSource>()) src->SetVolume(static_cast<float>(value));
}
}  // namespace

std::string StarsKey(int level) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", level);
    return buf;
}

std::string ScoreKey(int level) {
    return "Score" + std::to_string(level);
}

void InitScript::Awake() {
    Instance = this;
    if (pf::SceneManager::activeSceneName() == "map")
        if (pf::SceneObject* canvas = pf::Find("Canvas"))
            if (pf::Transform* menu = canvas->transform().Find("MenuPlay"))
                if (menu->sceneObject().activeSelf()) menu->sceneObject().SetActive(false);

    RestLifeTimer = pf::Prefs::GetFloat("RestLifeTimer", 0);
    DateOfExit = pf::Prefs::GetString("DateOfExit", "");
    Gems = pf::Prefs::GetInt("Gems", 0);
    Lifes = pf::Prefs::GetInt("Lifes", 0);

    if (pf::Prefs::GetInt("Lauched", 0) == 0) {
        Lifes = CapOfLife;
        Gems = kStartGems;
        pf::Prefs::SetInt("Gems", Gems);
        pf::Prefs::SetInt("Lifes", Lifes);
        pf::Prefs::SetInt("Lauched", 1);
        pf::Prefs::SetInt("Music", 1);
        pf::Prefs::SetInt("Sound", 1);
        pf::Prefs::Flush();
    }

    SetVolume(pf::Find("Music"), pf::Prefs::GetInt("Music", 0));
    if (SoundBase* bank = SoundBase::Instance.get())
        SetVolume(&bank->sceneObject(), pf::Prefs::GetInt("Sound", 0));
    ReloadBoosts();
}

void InitScript::OnEnable() {
    if (levelSelectedToken_ != 0) return;
    pf::Ref<InitScript> self(this);
    levelSelectedToken_ = pf::LevelMap::SubscribeLevelSelected(
        [self](pf::Object* sender, const pf::LevelReachedEventArgs& args) {
            if (InitScript* s = self.get()) s->OnLevelClicked(sender, args);
        });
}

void InitScript::OnDisable() {
    pf::LevelMap::UnsubscribeLevelSelected(levelSelectedToken_);
    levelSelectedToken_ = 0;
    SaveRecord(true, pf::SceneManager::activeSceneName() != kSceneWithoutExitStamp);
}

void InitScript::OnApplicationPause(bool paused) {
    // The return to the foreground is the life countdown's business.
    if (paused) SaveRecord(false, true);
}

void InitScript::SaveRecord(bool timerAlways, bool stampExit) {
    if (timerAlways || RestLifeTimer > 0) pf::Prefs::SetFloat("RestLifeTimer", RestLifeTimer);
    pf::Prefs::SetInt("Lifes", Lifes);
    if (stampExit) pf::Prefs::SetString("DateOfExit", DateOfExitNow());
    pf::Prefs::SetInt("Gems", Gems);
    pf::Prefs::Flush();
}

void InitScript::OnLevelClicked(pf::Object* /*sender*/, const pf::LevelReachedEventArgs& /*args*/) {
}

void InitScript::AddGems(int count) {
    Gems += count;
    pf::Prefs::SetInt("Gems", Gems);
    pf::Prefs::Flush();
}

void InitScript::SpendGems(int count) {
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->coins);
    Gems -= count;
    pf::Prefs::SetInt("Gems", Gems);
    pf::Prefs::Flush();
}

void InitScript::RestoreLifes() {
    Lifes = CapOfLife;
    pf::Prefs::SetInt("Lifes", Lifes);
    pf::Prefs::Flush();
}

void InitScript::AddLife(int count) {
    Lifes += count;
    if (Lifes > CapOfLife) Lifes = CapOfLife;
    pf::Prefs::SetInt("Lifes", Lifes);
    pf::Prefs::Flush();
}

int InitScript::GetLife() {
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        pf::Prefs::SetInt("Lifes", Lifes);
        pf::Prefs::Flush();
    }
    return Lifes;
}

void InitScript::SpendLife(int count) {
    if (Lifes < 1) return;
    Lifes -= count;
    pf::Prefs::SetInt("Lifes", Lifes);
    pf::Prefs::Flush();
}

void InitScript::BuyBoost(BoostType boostType, int count, int price) {
    SpendGems(price);
    pf::Prefs::SetInt(Key(boostType), count);
    pf::Prefs::Flush();
    ReloadBoosts();
}

void InitScript::SpendBoost(BoostType boostType) {
    BoostActivated = true;
    if (mainscript* m = mainscript::Instance.get())
        m->UseBoost(boostType);
    else if (boostType == BoostType::FiveBallsBoost)
        LevelData::LimitAmount(LevelData::LimitAmount() + 5);  // no level controller: moves only
    const std::string key = Key(boostType);
    pf::Prefs::SetInt(key, pf::Prefs::GetInt(key, 0) - 1);
    pf::Prefs::Flush();
    ReloadBoosts();
}

void InitScript::ReloadBoosts() {
    FiveBallsBoost = pf::Prefs::GetInt(Key(BoostType::FiveBallsBoost), 0);
    ColorBallBoost = pf::Prefs::GetInt(Key(BoostType::ColorBallBoost), 0);
    FireBallBoost = pf::Prefs::GetInt(Key(BoostType::FireBallBoost), 0);
}

int InitScript::BoostCount(BoostType boostType) const {
    switch (boostType) {
        case BoostType::FiveBallsBoost:
            return FiveBallsBoost;
        case BoostType::ColorBallBoost:
            return ColorBallBoost;
        case BoostType::FireBallBoost:
            return FireBallBoost;
    }
    return 0;
}

}  // namespace InitScriptName
