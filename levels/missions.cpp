#include "levels/missions.hpp"

#include <string>

#include "state/game_status.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/curve/animation_curve.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "field/ball.hpp"
#include "state/level_state.hpp"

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

void CountFreedTarget(LevelState& level) {
    if (level.TargetCounter < level.TotalTargets) ++level.TargetCounter;
}

void mainscript::CheckFreeChicken() {
    // A check already waiting covers this removal too: it watches the field to its end.
    if (LevelData::Rules().goal == ModeGoal::FreeCentre &&
        CurrentGameState() == GameState::Playing)
        StartRoutine(CheckFreeChickenCor());
}

void mainscript::PopEnded(long long startFrame) {
    if (LevelData::Rules().goal != ModeGoal::FreeCentre) return;
    const GameState s = CurrentGameState();
    // A second pop during the check gets a full wait of its own; the pop that started the
    // check (in the same frame) does not.
    if (s == GameState::WaitForTarget2 && startFrame > chickenCheckFrame)
        chickenLookAgain = true;
    else if (s == GameState::Playing)
        CheckFreeChicken();  // the check gave up while this pop still ran
}

bool mainscript::CentrePieceFree() const {
    for (pf::Transform* t : Balls->transform().children()) {
        const pf::SceneObject& o = t->sceneObject();
        if (o.isDestroying() || o.CompareTag(tag::FreeBall) || o.CompareTag(tag::CenterBall))
            continue;
        // A popping ball (or one lost over the border) is on its way out already.
        if (const ball* b = o.GetComponent<ball>(); b && (b->destroyed || b->falling)) continue;
        return false;
    }
    return true;
}

pf::Routine mainscript::CheckFreeChickenCor() {
    SetGameState(GameState::WaitForTarget2);
    chickenCheckFrame = pf::Time::frameCount();
    // The field is watched through the whole wait: once it has held no coloured ball the centre
    // piece is free, whatever a shot fired meanwhile brings. A second pop that ends during the
    // wait gives the check another full wait.
    bool held = false;
    GameState s = CurrentGameState();
    do {
        chickenLookAgain = false;
        const double until = pf::Time::time() + 1.5;
        for (;;) {
            held = held || CentrePieceFree();
            if (pf::Time::IsDue(pf::Time::time(), until)) break;
            co_await pf::EndOfFrame();
            s = CurrentGameState();
            if (s == GameState::Win || s == GameState::GameOver) co_return;  // the level ended
        }
    } while (!held && chickenLookAgain);

    if (!held) {
        GetColorsInGame();
        // Leave a pause or a popup that came up meanwhile alone.
        if (s == GameState::WaitForTarget2) SetGameState(GameState::Playing);
        co_return;
    }

    SetGameState(GameState::WaitForTarget2);
    ++TargetCounter;
    pf::Ref<pf::SceneObject> piece = pf::FindWithTag(tag::CenterBall);
    if (!piece) co_return;  // a level without a centre piece: counted, nothing to fly
    co_await FlyToGoal(piece);
    // The video advertisement asked for here arrives with the ads controller.
}

pf::Routine FlyToGoal(pf::Ref<pf::SceneObject> piece) {
    if (!piece) co_return;
    const pf::Vector3 from = piece->transform().position();
    const pf::AnimationCurve x{{0, from.x}, {0.5f, 2.3f}};
    const pf::AnimationCurve y{{0, from.y}, {0.2f, from.y - 1}, {0.5f, 6.0f}};
    const double start = pf::Time::time();
    for (;;) {
        if (!piece) co_return;
        const float t = static_cast<float>(pf::Time::time() - start);
        if (t >= 0.6f) {
            pf::Destroy(piece.get());
            co_return;
        }
        pf::Transform& tr = piece->transform();
        tr.SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
        // In the world's frame: the centre piece sits in a field that turns.
        tr.SetRotation(pf::Quaternion::AngleAxis(10, {0, 0, -1}) * tr.rotation());
        co_await pf::EndOfFrame();
    }
}

void RegisterGoalSimFields() {
    pf::sim::SetSnapshotField("totalTargets", []() -> pf::sim::Json {
        const LevelState* m = LevelOrNull();
        return m ? pf::sim::Json(m->TotalTargets) : pf::sim::Json(0);
    });
}
