#include "levels/missions.hpp"

#include <string>

#include "levels/level_data.hpp"
#include "platform/core/log.hpp"

MissionManager* MissionManager::Instance = nullptr;

MissionManager::MissionManager() {
    Instance = this;
}

MissionManager::~MissionManager() {
    if (Instance == this) Instance = nullptr;
}

void MissionManager::InitScore(const std::vector<Mission>& missions) {
    missionScores.clear();
    for (const Mission& m : missions) missionScores.emplace_back(0, m.type);
}

void MissionManager::AddScore(int amount, MissionType missionType) {
    if (Mission* m = GetMission(missionType)) m->amount += amount;
}

Mission* MissionManager::GetMission(MissionType missionType) {
    for (Mission& m : missionScores)
        if (m.type == missionType) return &m;
    return nullptr;
}

bool MissionManager::IsWin() {
    for (const Mission& goal : LevelData::requestMissions) {
        const Mission* got = GetMission(goal.type);
        if (!got) {
            pf::Log("missions", "no score kept for the goal " +
                                    std::string(MissionTypeName(goal.type)) +
                                    "; InitScore was not given this level's goals");
            return false;
        }
        if (got->amount < goal.amount) return false;
    }
    return true;
}
