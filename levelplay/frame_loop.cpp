// The level's bookkeeping, once per frame and in this order: own sound level, back key, the
// settled shot, the arcade drop, the follow-up check, the end rules, the stars.
#include "field/creator_ball.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/application.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "shooting/ball.hpp"
#include "shooting/bouncer.hpp"

void mainscript::Update() {
    if (auto* src = sceneObject().GetComponent<pf::AudioSource>())
        src->SetVolume(noSound ? 0.0f : 0.5f);

    // The phone's back key leaves the game at once.
    if (pf::Input::backPressed()) pf::Application::Quit();

    GamePlay* gp = GamePlay::Instance.get();
    const GameState state = gp ? gp->GameStatus() : GameState::BlockedGame;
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

    if (gp) {
        const GameState s = gp->GameStatus();
        if (LevelData::mode == ModeGame::Vertical && TargetCounter >= 6 && s == GameState::Playing)
            gp->GameStatus(GameState::Win);
        else if (LevelData::mode == ModeGame::Rounded && TargetCounter >= 1 &&
                 s == GameState::WaitForTarget2)
            gp->GameStatus(GameState::Win);
        else if (LevelData::mode == ModeGame::Animals && TotalTargets > 0 &&
                 TargetCounter >= TotalTargets && s == GameState::Playing)
            gp->GameStatus(GameState::Win);  // every creature rescued
        else if (LevelData::LimitAmount() <= 0 && s == GameState::Playing && !ShotInProgress())
            gp->GameStatus(GameState::GameOver);
    }

    UpdateStars();
}

// The arcade drop: every field ball moves one row down and a new row of random balls hangs at
// the top.
void mainscript::dropDown() {
    dropingDown = true;  // the aftermath clears it
    CheckLosing();
    for (auto& o : fixedBalls)
        if (o && o->layer() == 9)
            if (auto* b = o->GetComponent<bouncer>()) b->dropDown();
    creatorBall* builder = creatorBall::Instance.get();
    if (!builder) return;
    const pf::Vector3 origin = builder->transform().position();
    for (int c = 0; c < creatorBall::columns; ++c)
        builder->createBall({origin.x + c * builder->cellScale.x, origin.y, origin.z},
                            BallColor::random, false, 1);
}
