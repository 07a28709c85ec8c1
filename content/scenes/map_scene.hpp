#pragma once
#include <vector>

#include "levels/game_types.hpp"

namespace pf {
class SceneObject;
}

namespace popfield::content {

// Registers the scene "map": the level map, the player record, the HUD and the popups' canvas.
void RegisterMapScene();
// Builds the map scene into the scene being loaded (what "map" is registered with).
void BuildMapScene();

// Levels shipped: "Levels/1", "Levels/2", ... as far as the files go without a gap.
int CountLevelFiles();
// The goal kind of every level, indexed by the level number (entry 0 unused): the centre piece
// of Rounded levels, the top for the others.
std::vector<Target> LevelTargets(int count);

// The life countdown label ("LifeTimer", with LIFESAddCounter) under `parent`, centred at
// `pos` in overlay units; for any screen that shows the lives.
void AddLifeTimerLabel(pf::SceneObject* parent, float x, float y, int fontSize = 28);

}  // namespace popfield::content
