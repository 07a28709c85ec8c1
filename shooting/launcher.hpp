#pragma once
// The launcher's operations over the level's record: the swap and the boost entry. (The boxes'
// balls themselves are the field's: field/grid.hpp, field/creator_ball.hpp,
// field/field_colors.hpp.)
#include "levels/game_types.hpp"

struct LevelState;
class ball;

// Swaps the catapult ball with the ball of the second box.
void SwapCatapultBalls(LevelState& level);
// A boost bought or chosen during play: five more moves are added here; for any other boost,
// the catapult ball that it changes (none right after a launch, or for five more moves).
ball* ApplyBoost(LevelState& level, BoostType type);
// Gives every ball the shot's flight (the field's balls run it from their callbacks). The
// controller does it when it wakes, before the field makes a ball.
void InstallBallFlight();
