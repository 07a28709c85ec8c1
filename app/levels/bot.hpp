#pragma once
// A bot that plays a level through the real game, headless, as `popfield sim` runs it. The
// careful player weighs every shot the aim guide can show (straight and one bounce), predicts
// the cell the ball lands in and prefers big groups, big drops, the top row and the centre
// piece, and swaps when the waiting ball does better. The random player shoots anywhere.
#include <cstdint>
#include <string>

namespace popfield::levels {

enum class Player { Greedy, Random };

struct PlayResult {
    bool started = false;  // false: the level could not start (`error` says why)
    bool won = false;
    int movesUsed = 0;  // settled shots until the level was won or lost
    int score = 0;      // after the win's bonus shots
    int stars = 0;
    // What the player's record held when the play-through ended: the level's stored stars, and
    // whether the map opens the level after it.
    int storedStars = 0;
    bool nextOpen = false;
    std::string error;
};

// One play-through of `level` with the game's random numbers seeded by `seed`; the same seed
// plays the same game. `levelsDir` as --levels-dir ("" for the shipped levels).
PlayResult PlayLevel(int level, Player player, uint64_t seed, const std::string& levelsDir);

}  // namespace popfield::levels
