#pragma once
// Detached balls over the level's record: neighbour lists, the fall of a cut-off cluster, and
// the cells learning their occupants again.
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"
#include "state/level_state.hpp"

// Every field ball rebuilds its neighbour list.
void ConnectNearBallsGlobal(LevelState& level);
// Makes every ball of the list fall.
void DropCluster(LevelState& level, const std::vector<pf::Ref<pf::SceneObject>>& b);
// Every cell learns its occupant again.
pf::Routine GetBallsForMesh();
// The sweep after a shot: once its pops have had their time, every cluster no longer hanging
// from the top falls, one looked at per frame.
pf::Routine SweepDetached(LevelState& level);
