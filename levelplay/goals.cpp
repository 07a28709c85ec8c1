// The centre piece goal of Rounded levels: when to look, and the watch over the field that
// counts the piece once it is free. The rule itself is clearing/'s (clearing/goal_pieces.hpp).
#include "clearing/goal_pieces.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "state/game_status.hpp"

void mainscript::CheckFreeChicken() {
    // A check already waiting covers this removal too: it watches the field to its end.
    if (CentrePieceIsGoal() && CurrentGameState() == GameState::Playing)
        StartRoutine(CheckFreeChickenCor());
}

void mainscript::PopEnded(long long startFrame) {
    if (!CentrePieceIsGoal()) return;
    const GameState s = CurrentGameState();
    // A second pop during the check gets a full wait of its own; the pop that started the
    // check (in the same frame) does not.
    if (s == GameState::WaitForTarget2 && startFrame > chickenCheckFrame)
        chickenLookAgain = true;
    else if (s == GameState::Playing)
        CheckFreeChicken();  // the check gave up while this pop still ran
}

bool mainscript::CentrePieceFree() const {
    return ::CentrePieceAlone(*this);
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
    // A level without a centre piece: counted, nothing to fly.
    if (piece) co_await FlyToGoal(piece);
    events.Publish(GoalReached{true});
}
