#include "levels/missions.hpp"

#include <string>

#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/curve/animation_curve.hpp"
#include "platform/sim/sim_hooks.hpp"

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

void mainscript::CheckFreeChicken() {
    // A check already waiting covers this removal too.
    if (LevelData::mode == ModeGame::Rounded && GamePlay::Current() == GameState::Playing)
        StartRoutine(CheckFreeChickenCor());
}

pf::Routine mainscript::CheckFreeChickenCor() {
    GamePlay::SetCurrent(GameState::WaitForTarget2);
    co_await pf::Wait(1.5);
    const GameState s = GamePlay::Current();
    if (s == GameState::Win || s == GameState::GameOver) co_return;  // the level ended meanwhile

    bool free = true;
    if (Balls)
        for (pf::Transform* t : Balls->transform().children()) {
            const pf::SceneObject& o = t->sceneObject();
            if (o.isDestroying()) continue;
            if (!o.CompareTag("Ball") && !o.CompareTag("centerball")) {
                free = false;
                break;
            }
        }
    if (!free) {
        GetColorsInGame();
        // Leave a pause or a popup that came up meanwhile alone.
        if (s == GameState::WaitForTarget2) GamePlay::SetCurrent(GameState::Playing);
        co_return;
    }

    GamePlay::SetCurrent(GameState::WaitForTarget2);
    ++TargetCounter;
    pf::Ref<pf::SceneObject> piece = pf::FindWithTag("centerball");
    if (!piece) co_return;  // a level without a centre piece: counted, nothing to fly
    const pf::Vector3 from = piece->transform().position();
    const pf::AnimationCurve x{{0, from.x}, {0.5f, 2.3f}};
    const pf::AnimationCurve y{{0, from.y}, {0.2f, from.y - 1}, {0.5f, 6.0f}};
    const double start = pf::Time::time();
    for (;;) {
        if (!piece) co_return;
        const float t = static_cast<float>(pf::Time::time() - start);
        if (t >= 0.6f) {
            pf::Destroy(piece.get());
            // The video advertisement asked for here arrives with the ads controller.
            co_return;
        }
        pf::Transform& tr = piece->transform();
        tr.SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
        tr.SetRotation(pf::Quaternion::AngleAxis(10, {0, 0, -1}) * tr.rotation());
        co_await pf::EndOfFrame();
    }
}

void RegisterGoalSimFields() {
    pf::sim::SetSnapshotField("totalTargets", []() -> pf::sim::Json {
        mainscript* m = mainscript::Instance.get();
        return m ? pf::sim::Json(m->TotalTargets) : pf::sim::Json(0);
    });
}
