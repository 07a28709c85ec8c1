#include "scoring/counter.hpp"
#include "levels/names.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "levels/level_data.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/animation.hpp"
#include "progress/init_script.hpp"
#include "sound/sound_base.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

namespace {
constexpr float kLowMoves = 5;
}  // namespace

std::string Counter::GetPlus(int boostCount) {
    return boostCount < 1 ? "+" : std::to_string(boostCount);
}

std::string Counter::ShortestText(float value) {
    // The fewest decimals that read back as the same float; never an exponent.
    char buf[64];
    // 25 matches at once as "25"; 2.5 fails with no decimals, as the text reads back as a whole
    // number, and stops at "2.5". A value that never matches, such as a tiny fraction, keeps its
    // nine-decimal text. Even the largest float, 39 digits plus sign, point and nine decimals,
    // fits the buffer.
    for (int decimals = 0; decimals <= 9; ++decimals) {
        std::snprintf(buf, sizeof buf, "%.*f", decimals, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) break;
    }
    return buf;
}

std::string Counter::GetTarget() {
    if (pf::SceneManager::activeSceneName() == "map") {
        InitScript* record = InitScript::Instance.get();
        if (!record) return "";
        for (const ModeRow& row : Modes())
            if (row.mapGoal == record->currentTarget) return std::string(row.goalText);
        return "";
    }
    return std::string(LevelData::Rules().goalText);
}

std::string Counter::TargetProgress() {
    const LevelState* m = LevelOrNull();
    const int n = m ? m->TargetCounter : 0;
    const int total = m ? m->TotalTargets : 0;
    // A fixed goal shows the count up to it; a counted one the level's targets.
    const ModeRow& rules = LevelData::Rules();
    if (const int goal = rules.goalCount; goal > 0)
        return std::to_string(std::clamp(n, 0, goal)) + "/" + std::to_string(goal);
    // Top cells freed past the scene's count still read as a full top.
    if (rules.goal == ModeGoal::ClearTop)
        return std::to_string(std::clamp(n, 0, std::max(total, 0))) + "/" + std::to_string(total);
    return std::to_string(n) + "/" + std::to_string(total);
}

void Counter::Start() {
    label = sceneObject().GetComponent<pf::UIText>();
}

void Counter::Update() {
    pf::UIText* text = label.get();
    if (!text) return;
    // Independent tests, as a designer may give one label a name that two rows know.
    const std::string& name = sceneObject().name();
    InitScript* record = InitScript::Instance.get();
    if (name == "Moves") {
        text->text = ShortestText(LevelData::LimitAmount());
        LowMovesWarning();
    }
    if (name == "Scores" || name == "Score") text->text = std::to_string(LevelState::score);
    if (name == "Level") text->text = std::to_string(pf::Prefs::GetInt(key::OpenLevel, 0));
    if (name == "Target") text->text = TargetProgress();
    if (name == "Lifes" && record) text->text = std::to_string(record->GetLife());
    if (name == "Gems") text->text = std::to_string(InitScript::Gems);
    if (name == "5BallsBoost" && record) text->text = GetPlus(record->FiveBallsBoost);
    if (name == "ColorBallBoost" && record) text->text = GetPlus(record->ColorBallBoost);
    if (name == "FireBallBoost" && record) text->text = GetPlus(record->FireBallBoost);
    if (name == "TargetDescription") text->text = GetTarget();
}

void Counter::LowMovesWarning() {
    if (LevelData::LimitAmount() > kLowMoves || CurrentGameState() != GameState::Playing) return;
    // Never set back: the warning repeats each time the pulse ends while moves stay low.
    label->color = pf::Color{1, 0, 0, 1};
    auto* anim = sceneObject().GetComponent<pf::Animation>();
    if (!anim || anim->isPlaying()) return;
    anim->Play();
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->alert);
}
