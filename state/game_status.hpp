#pragma once
// The game state of the level in play, as every part of the level reads and sets it. The
// controller that follows a change (the win and loss sequences, the mode introduction, the pause
// after a closed popup) binds itself when the level starts; outside a level there is none.
#include <functional>
#include <string_view>

namespace pf {
class Component;
}

enum class GameState : int {
    Playing = 0,
    Highscore = 1,
    GameOver = 2,
    Pause = 3,
    Win = 4,
    WaitForPopup = 5,
    WaitAfterClose = 6,
    BlockedGame = 7,
    Tutorial = 8,
    PreTutorial = 9,
    WaitForTarget2 = 10,
};

inline constexpr int kGameStateCount = 11;

namespace game_status_detail {
// Index = enum value.
inline constexpr std::string_view kGameStateNames[] = {
    "Playing",        "Highscore",   "GameOver", "Pause",       "Win",           "WaitForPopup",
    "WaitAfterClose", "BlockedGame", "Tutorial", "PreTutorial", "WaitForTarget2"};
}  // namespace game_status_detail

constexpr std::string_view GameStateName(GameState s) {
    return static_cast<int>(s) >= 0 && static_cast<int>(s) < kGameStateCount
               ? game_status_detail::kGameStateNames[static_cast<int>(s)]
               : std::string_view();
}
// Reads a state's name (scripts, the command line); false for anything else.
constexpr bool GameStateFromName(std::string_view name, GameState* out) {
    for (int v = 0; v <= static_cast<int>(GameState::WaitForTarget2); ++v)
        if (game_status_detail::kGameStateNames[v] == name) {
            *out = static_cast<GameState>(v);
            return true;
        }
    return false;
}

// How the controller reads its state and changes it (running what follows the change).
struct GameStatusHooks {
    std::function<GameState()> read;
    std::function<void(GameState)> change;
};

// Binds the controller `owner` through `hooks`, until the owner is gone.
void BindGameStatus(pf::Component& owner, GameStatusHooks hooks);
// The live level's state, or `none` when no level is in play.
GameState CurrentGameState(GameState none = GameState::BlockedGame);
// Changes the live level's state; nothing without a level in play.
void SetGameState(GameState value);
