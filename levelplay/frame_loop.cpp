// The level's bookkeeping, once per frame and in this order: own sound level, back key, the
// settled shot, the arcade drop, the follow-up check, the end rules, the stars, the queued
// events.
#include "clearing/goal_pieces.hpp"
#include "field/ball.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/application.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"

void mainscript::Update() {
    if (auto* src = sceneObject().GetComponent<pf::AudioSource>())
        src->SetVolume(noSound ? 0.0f : 0.5f);

    // The phone's back key leaves the game at once.
    if (pf::Input::backPressed()) pf::Application::Quit();

    const GameState state = CurrentGameState();
    const float now = static_cast<float>(pf::Time::timeSinceLevelLoad());

    // A settled shot costs its move here, and only while the game runs.
    if (checkBall && (state == GameState::Playing || state == GameState::WaitForTarget2)) {
        if (ball* b = checkBall->GetComponent<ball>()) b->checkNearestColor();
        LevelData::LimitAmount(LevelData::LimitAmount() - 1);
        checkBall.reset();
        StartRoutine(destroyAloneBall());
        if (!arcadeMode && bounceCounter >= 1) {
            bounceCounter = 0;
            dropDownTime = now + 0.5f;
        }
    }

    if (arcadeMode && now > ArcadedropDownTime && state == GameState::Playing) {
        bounceCounter = 0;
        ArcadedropDownTime = now + 10;
        dropDownTime = now + 0.2f;
        dropDown();
    }

    if (dropDownTime != 0 && now > dropDownTime) {
        CheckLosing();
        dropDownTime = 0;
        StartRoutine(getBallsForMesh());
    }

    // The state again: the settled shot's checks above may have changed it.
    const GameState s = CurrentGameState();
    const ModeRow& rules = LevelData::Rules();
    const int goal = GoalCount(*this);
    if (goal > 0 && TargetCounter >= goal && s == rules.winsWhile)
        SetGameState(GameState::Win);
    else if (rules.lostOutOfMoves && LevelData::LimitAmount() <= 0 && s == GameState::Playing &&
             !ShotInProgress())
        SetGameState(GameState::GameOver);

    UpdateStars();

    // What only follows play (the HUD, sound, ads) hears the frame's events here, after its
    // bookkeeping.
    events.Drain();
}
