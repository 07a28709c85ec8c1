#pragma once
// Popping over the level's record: the pops the controller asks for by name (the colour check
// of a settled shot and the group pop are the ball's own: shooting/ball.hpp).
#include "platform/core/scene_object.hpp"
#include "state/level_state.hpp"

// A single pop with no score.
void PopSilently(LevelState& level, pf::SceneObject* obj);
// Pops every ball of the field but the centre piece (a debugging aid).
void PopAllButCentre(LevelState& level);
