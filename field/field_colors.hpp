#pragma once
// The colours still on the field: what a new launcher ball, a recoloured ball or a new top row may
// be. Worked out from the balls under "-Ball" and kept until the field changes.
#include <map>

#include "levels/game_types.hpp"

struct LevelState;

struct FieldColors {
    // `mainscript.colorsDict`: draw order to colour, one entry a colour.
    static inline std::map<int, BallColor> colorsDict;
};

// Rebuilds colorsDict from the balls of the field (a popping ball's colour no longer counts).
void CollectFieldColors(LevelState& level);
// Recolours the catapult ball if its colour has left the field.
void RecolorCatapultBall(LevelState& level);
// The colour of a new launcher ball.
BallColor DrawLauncherColor(LevelState& level);
