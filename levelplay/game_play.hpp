#pragma once
// `GamePlay`: the game state of the level in play, and what follows a change of it (the win
// sequence, the loss sequence, the pause after a closed popup, the mode introduction).
#include "levels/game_types.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "state/game_status.hpp"

class GamePlay : public pf::Component {
  public:
    static pf::Ref<GamePlay> Instance;
    GameState gameStatus = GameState::Playing;
    bool winStarted = false;
    // Different balls the win sequence has fired as bonus shots (shown in the sim snapshot).
    int bonusShots = 0;
    // A tap during the win sequence: the player wants the popup. The waits that only let the
    // falls finish shrink; what falls, and so the score, stays the same.
    bool hurried = false;
    static constexpr double kSettleWait = 2.0, kHurriedSettleWait = 0.25;

    GameState GameStatus() const;
    // Starts the routine that belongs to the new state, then stores it.
    void GameStatus(GameState value);
    // The live level's state, or `none` when no level is in play.
    static GameState Current(GameState none = GameState::BlockedGame);
    // Changes the live level's state; nothing without a level in play.
    static void SetCurrent(GameState value);

    void ShowPreTutorial();
    void ShowTutorial() {}
    pf::Routine WinAction();
    // Stores the level's stars and score where they beat the stored ones, and flushes.
    static void StoreWin();
    // Writes the level's stars and best score where they beat the stored ones; true if it wrote.
    static bool StoreBest(int stars, int score);
    pf::Routine LoseAction();
    pf::Routine WaitAfterClose();

    void OnEnable() override;
    void Update() override;  // the development keys
    void LateUpdate() override;

  private:
    bool enabledOnce_ = false;
};

// Shows or hides a child of "Canvas" or of another overlay by name. The scenes hold every popup
// their code opens (the level start refuses a game scene without one): a missing one is a fault.
void SetPopupActive(const char* parent, const char* child, bool on);
