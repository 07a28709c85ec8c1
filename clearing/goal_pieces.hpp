#pragma once
// The goal pieces: the targets a level counts (the top's stars, the creatures, the centre piece),
// how each one counts and how a collected one flies to the goal counter.
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"

struct LevelState;

// The number of targets that meets the level's goal: the mode's own count, or else the level's
// targets (the top's cells, the creatures); 0 for a level never won this way.
int GoalCount(const LevelState& level);

// A creature of an Animals level fell free: one more towards the goal, never past it.
void CountFreedTarget(LevelState& level);

// A star of the top reached the goal counter (or marks a cell already free): one more target.
void CountTopTarget(LevelState& level);

// The level's goal is the centre piece, as the rules of its mode say.
bool CentrePieceIsGoal();

// No coloured ball left under "-Ball": only the centre piece and balls on their way out.
bool CentrePieceAlone(const LevelState& level);

// A collected goal piece (an Animals target, the freed centre piece) dips, flies to the goal
// counter turning 10 degrees clockwise a frame, and is destroyed after 0.6 s. Ends early when the
// piece goes another way.
pf::Routine FlyToGoal(pf::Ref<pf::SceneObject> piece);
