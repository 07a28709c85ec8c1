#pragma once
// `InitScript`, the player record: lives, gems, the boost stock, the life countdown and the
// moment the game was last left. Each scene that needs it has its own instance; lives, gems and
// the countdown are class-wide so every instance works on the same numbers, and every change is
// written to the preferences store and flushed at once.
#include <string>
#include <vector>

#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/levelmap/level_map_events.hpp"

namespace InitScriptName {

class InitScript : public pf::Component {
  public:
    // ---- class-wide; outlives a scene ----
    static pf::Ref<InitScript> Instance;  // the instance created last
    static int Lifes;
    static int CapOfLife;
    static int Gems;
    static float RestLifeTimer;     // seconds to the next life
    static std::string DateOfExit;  // see progress/record_time.hpp for its one text form

    // ---- per instance; the boost stock is a copy of the stored counts ----
    int FiveBallsBoost = 0;
    int ColorBallBoost = 0;
    int FireBallBoost = 0;
    bool BoostActivated = false;
    // Map scene data: the goal kind of each level, indexed by the level number.
    std::vector<Target> targets;
    Target currentTarget = Target::Top;

    void AddGems(int count);
    // Does not check the balance: callers compare Gems with the price first.
    void SpendGems(int count);
    void RestoreLifes();
    // Adds lives, never above the cap; stores and flushes even when nothing changed.
    void AddLife(int count);
    // Lowers lives above the cap (an edited store) and returns them.
    int GetLife();
    // Ignored with no life left.
    void SpendLife(int count);
    // Pays `price` and replaces the stored stock of the boost with `count`.
    void BuyBoost(BoostType boostType, int count, int price);
    // Uses one boost now; does not check the stock (the buttons and the shop do).
    void SpendBoost(BoostType boostType);
    void ReloadBoosts();
    // The stock of a boost as this instance holds it.
    int BoostCount(BoostType boostType) const;

    // The map's level-selected event: remembers the level ("OpenLevel", flushed), takes its
    // goal kind and opens "MenuPlay" under "Canvas". Ignored over the UI or with the popup open.
    void OnLevelClicked(pf::Object* sender, const pf::LevelReachedEventArgs& args);

    // Scene with index 2 in the build's scene list ("loading", "map", "game"): leaving for it
    // does not stamp DateOfExit.
    static constexpr const char* kSceneWithoutExitStamp = "game";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

  private:
    void SaveRecord(bool timerAlways, bool stampExit);
    // SpendGems without the flush, for a purchase that stores more with it.
    void PayGems(int count);
    // Reads the class-wide record from the store, in range; again whenever the store replaced
    // what it had read (a file that could not be read at first).
    static void LoadRecord();
    static void SyncWithStore();
    static unsigned loadedGeneration_;
    int levelSelectedToken_ = 0;
    bool mapRefused_ = false;  // the map scene lacked one of its objects
};

// Preference key of a level's stars: "Level.007.StarsCount" (at least three digits).
std::string StarsKey(int level);
// Preference key of a level's best score: "Score7".
std::string ScoreKey(int level);
// A level's stored stars (0 to 3) and best score (not below 0); a value out of range (an edited
// store) is read as the nearest bound, with one log line, and left in the store as it is.
int StoredStars(int level);
int StoredScore(int level);

}  // namespace InitScriptName

using InitScriptName::InitScript;
