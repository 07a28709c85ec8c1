#pragma once
// Level goals: the general goal tracker `MissionManager`, over the goals the level data asks for.
#include <vector>

#include "levels/game_types.hpp"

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
