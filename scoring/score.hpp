#pragma once
// The score, the combo and the stars of a level in play, over the level's record; the
// controller's PopupScore, ComboCount and UpdateStars forward here.
#include "platform/core/math.hpp"
#include "state/level_state.hpp"

// Adds `value` to the score and shows it as a popup at `pos`.
void AddPoints(LevelState& level, int value, pf::Vector3 pos);
// Sets the combo of popping shots in a row: its sounds, its spiders, the fire and doubleScore.
void SetCombo(LevelState& level, int value);
// Refreshes the star bar and lights the stars reached.
void LightStars(LevelState& level);
// A won level has at least its first star, whatever the score: the map opens the next level only
// after a level with a star.
void GrantWinStar(LevelState& level);
