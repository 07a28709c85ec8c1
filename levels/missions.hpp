#pragma once
// Level goals: the general goal tracker `MissionManager`, and the sim fields of the goal count.
// The centre piece goal of Rounded levels (mainscript::CheckFreeChicken and its check) lives
// in missions.cpp too.
#include <vector>

#include "levels/game_types.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"

struct LevelState;

// A creature of an Animals level fell free: one more towards the goal, never past it.
void CountFreedTarget(LevelState& level);

class MissionManager {
  public:
    static MissionManager* Instance;  // the tracker most recently made
    std::vector<Mission> missionScores;

    MissionManager();
    ~MissionManager();
    MissionManager(const MissionManager&) = delete;
    MissionManager& operator=(const MissionManager&) = delete;

    // One entry per goal, same type, amount 0.
    void InitScore(const std::vector<Mission>& missions);
    // Adds to the first entry of that type; nothing if there is none.
    void AddScore(int amount, MissionType missionType);
    // The first entry of that type, or none.
    Mission* GetMission(MissionType missionType);
    // Every goal of LevelData::requestMissions reached; true for no goals.
    bool IsWin();
};

// A collected goal piece (an Animals target, the freed centre piece) dips, flies to the goal
// counter turning 10 degrees clockwise a frame, and is destroyed after 0.6 s. Ends early when the
// piece goes another way.
pf::Routine FlyToGoal(pf::Ref<pf::SceneObject> piece);

// Adds `totalTargets` to the sim snapshot.
void RegisterGoalSimFields();
