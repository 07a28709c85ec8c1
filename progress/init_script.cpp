#include "progress/init_script.hpp"

#include <climits>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui.hpp"
#include "progress/map_scene_contract.hpp"
#include "progress/record_time.hpp"
#include "sound/sound_base.hpp"
#include "state/level_state.hpp"

namespace InitScriptName {

pf::Ref<InitScript> InitScript::Instance;
int InitScript::Lifes = 0;
int InitScript::CapOfLife = 5;
int InitScript::Gems = 0;
float InitScript::RestLifeTimer = 0;
std::string InitScript::DateOfExit;
unsigned InitScript::loadedGeneration_ = 0;

namespace {
constexpr int kStartGems = 5;

std::string Key(BoostType b) {
    return std::string(BoostTypeName(b));
}

// The keys only a player who has run the game before has. The first launch is a store with
// none of them, readable or not: a row that cannot be read is a record all the same.
const char* const kRecordKeys[] = {key::Launched,
                                   key::Lifes,
                                   key::Gems,
                                   key::RestLifeTimer,
                                   key::DateOfExit,
                                   BoostTypeName(BoostType::FiveBallsBoost).data(),
                                   BoostTypeName(BoostType::ColorBallBoost).data(),
                                   BoostTypeName(BoostType::FireBallBoost).data()};

bool FirstLaunch() {
    for (const char* key : kRecordKeys)
        if (pf::Prefs::Holds(key)) return false;
    return true;
}

// The stored int under `key`, moved into lo..hi with one log line when outside; `once` keeps
// the line to the first read of a key that is read every frame.
int ReadInRange(const std::string& key, const char* what, int lo, int hi, bool once) {
    static std::unordered_set<std::string> logged;
    // An absent key reads as 0, which lies inside the ranges used here. For stars (0 to 3) a
    // stored 7 gives 3 and -2 gives 0.
    const int v = pf::Prefs::GetInt(key, 0);
    if (v >= lo && v <= hi) return v;
    const int to = v < lo ? lo : hi;
    // insert reports true only the first time a key comes by. With `once` false the set is not
    // touched and each read logs.
    if (!once || logged.insert(key).second)
        pf::Log("record", "stored " + std::string(what) + " " + std::to_string(v) +
                              " is out of range; using " + std::to_string(to));
    return to;
}

void SetVolume(pf::SceneObject* o, int value) {
    if (!o) return;
    if (auto* src = o->GetComponent<pf::AudioSource>()) src->SetVolume(static_cast<float>(value));
}
}  // namespace

std::string StarsKey(int level) {
    return key::Stars(level);
}

std::string ScoreKey(int level) {
    return key::Score(level);
}

int StoredStars(int level) {
    return ReadInRange(StarsKey(level), "stars", 0, 3, true);
}

int StoredScore(int level) {
    return ReadInRange(ScoreKey(level), "score", 0, INT_MAX, true);
}

void InitScript::LoadRecord() {
    // Noted before the values are read, so a store replaced after this point still shows a
    // different generation at the next sync.
    loadedGeneration_ = pf::Prefs::generation();
    RestLifeTimer = pf::Prefs::GetFloat(key::RestLifeTimer, 0);
    DateOfExit = pf::Prefs::GetString(key::DateOfExit, "");
    Gems = ReadInRange(key::Gems, "gems", 0, INT_MAX, false);
    // Above the cap is lowered (and stored) by the first GetLife.
    Lifes = ReadInRange(key::Lifes, "lives", 0, INT_MAX, false);
}

// A reload overwrites all the class-wide values, the running countdown included, so callers sync
// before they change anything; a change made earlier would be lost.
void InitScript::SyncWithStore() {
    if (pf::Prefs::generation() != loadedGeneration_) LoadRecord();
}

void InitScript::Awake() {
    Instance = this;
    if (pf::SceneManager::activeSceneName() == "map") {
        // A map scene that lacks one of its objects is refused whole, by name: it shows the
        // record but opens no level, instead of a choice that leads nowhere.
        const std::string missing = map_contract::MissingInMapScene();
        if (!missing.empty()) {
            pf::Log("map", "the scene lacks " + missing + "; the map opens no level");
            mapRefused_ = true;
        } else if (pf::SceneObject* menu = map_contract::Need("Canvas/MenuPlay");
                   menu->activeSelf()) {
            menu->SetActive(false);
        }
    }

    LoadRecord();
    if (FirstLaunch()) {
        Lifes = CapOfLife;
        Gems = kStartGems;
        pf::Prefs::SetInt(key::Gems, Gems);
        pf::Prefs::SetInt(key::Lifes, Lifes);
        pf::Prefs::SetInt(key::Launched, 1);
        pf::Prefs::SetInt(key::Music, 1);
        pf::Prefs::SetInt(key::Sound, 1);
        pf::Prefs::Flush();
    }

    SetVolume(pf::Find("Music"), pf::Prefs::GetInt(key::Music, 0));
    if (SoundBase* bank = SoundBase::Instance.get())
        SetVolume(&bank->sceneObject(), pf::Prefs::GetInt(key::Sound, 0));
    ReloadBoosts();
}

void InitScript::OnEnable() {
    if (levelSelectedToken_ != 0 || mapRefused_) return;
    pf::Ref<InitScript> self(this);
    levelSelectedToken_ = pf::LevelMap::SubscribeLevelSelected(
        [self](pf::Object* sender, const pf::LevelReachedEventArgs& args) {
            if (InitScript* s = self.get()) s->OnLevelClicked(sender, args);
        });
}

void InitScript::OnDisable() {
    pf::LevelMap::UnsubscribeLevelSelected(levelSelectedToken_);
    levelSelectedToken_ = 0;
    // The countdown is written even at 0, so an old value does not stay behind in the store.
    SaveRecord(true, pf::SceneManager::activeSceneName() != kSceneWithoutExitStamp);
}

void InitScript::OnApplicationPause(bool paused) {
    // The return to the foreground is the life countdown's business.
    if (paused) SaveRecord(false, true);
}

// With `timerAlways` false, a countdown at 0 or below leaves the stored value as it is. The exit
// time goes to the store only, not to the static DateOfExit. The sync comes first so that a store
// read anew is not overwritten with stale numbers.
void InitScript::SaveRecord(bool timerAlways, bool stampExit) {
    SyncWithStore();
    if (timerAlways || RestLifeTimer > 0) pf::Prefs::SetFloat(key::RestLifeTimer, RestLifeTimer);
    pf::Prefs::SetInt(key::Lifes, Lifes);
    if (stampExit) pf::Prefs::SetString(key::DateOfExit, DateOfExitNow());
    pf::Prefs::SetInt(key::Gems, Gems);
    pf::Prefs::Flush();
}

void InitScript::OnLevelClicked(pf::Object* /*sender*/, const pf::LevelReachedEventArgs& args) {
    // A touch on a popup or on the HUD above the map is not meant for the level below it.
    if (pf::UI::IsPointerOverUI()) return;
    pf::SceneObject* canvas = pf::Find("Canvas");
    pf::Transform* menu = canvas ? canvas->transform().Find("MenuPlay") : nullptr;
    if (menu && menu->sceneObject().activeSelf()) return;
    const int n = args.Number;
    // Stored before the popup is activated, because Offlineleadboard reads this key in its
    // OnEnable.
    pf::Prefs::SetInt(key::OpenLevel, n);
    pf::Prefs::Flush();
    // A map whose scene data lacks a level's goal shows the plain one.
    currentTarget = n >= 0 && static_cast<size_t>(n) < targets.size()
                        ? targets[static_cast<size_t>(n)]
                        : Target::Top;
    if (menu)
        menu->sceneObject().SetActive(true);
    else
        pf::Log("record",
                "level " + std::to_string(n) + " chosen, but there is no Canvas/MenuPlay to open");
}

void InitScript::AddGems(int count) {
    SyncWithStore();
    Gems += count;
    pf::Prefs::SetInt(key::Gems, Gems);
    pf::Prefs::Flush();
}

void InitScript::SpendGems(int count) {
    PayGems(count);
    pf::Prefs::Flush();
}

void InitScript::PayGems(int count) {
    SyncWithStore();
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->coins);
    Gems -= count;
    pf::Prefs::SetInt(key::Gems, Gems);
}

void InitScript::RestoreLifes() {
    SyncWithStore();
    Lifes = CapOfLife;
    pf::Prefs::SetInt(key::Lifes, Lifes);
    pf::Prefs::Flush();
}

void InitScript::AddLife(int count) {
    SyncWithStore();
    Lifes += count;
    // Clamped before storing: with 4 lives and a cap of 5, adding 3 stores 5.
    if (Lifes > CapOfLife) Lifes = CapOfLife;
    pf::Prefs::SetInt(key::Lifes, Lifes);
    pf::Prefs::Flush();
}

int InitScript::GetLife() {
    SyncWithStore();
    // Stores only when the count is lowered, so frequent calls do not each cost a flush.
    if (Lifes > CapOfLife) {
        Lifes = CapOfLife;
        pf::Prefs::SetInt(key::Lifes, Lifes);
        pf::Prefs::Flush();
    }
    return Lifes;
}

void InitScript::SpendLife(int count) {
    SyncWithStore();
    if (Lifes < 1) return;
    Lifes -= count;
    pf::Prefs::SetInt(key::Lifes, Lifes);
    pf::Prefs::Flush();
}

void InitScript::BuyBoost(BoostType boostType, int count, int price) {
    // The price and the stock reach the file in one flush: a kill between two would keep the
    // gems paid and no boost.
    PayGems(price);
    pf::Prefs::SetInt(Key(boostType), count);
    pf::Prefs::Flush();
    ReloadBoosts();
}

void InitScript::SpendBoost(BoostType boostType) {
    BoostActivated = true;
    if (LevelState* level = LevelOrNull())
        level->events.Publish(BoostUsed{boostType});
    else if (boostType == BoostType::FiveBallsBoost)
        LevelData::LimitAmount(LevelData::LimitAmount() + 5);  // no level controller: moves only
    const std::string key = Key(boostType);
    pf::Prefs::SetInt(key, pf::Prefs::GetInt(key, 0) - 1);
    pf::Prefs::Flush();
    ReloadBoosts();
}

// Refreshes only this instance's copies; other instances keep theirs until they reload. A boost
// that was never stored counts 0.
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
