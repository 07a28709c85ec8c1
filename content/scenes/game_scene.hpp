#pragma once

namespace popfield::content {

// Registers the scene "game": the level in play.
void RegisterGameScene();
// Makes the objects of "game" in the scene being loaded (what loading "game" runs).
void BuildGameScene();

}  // namespace popfield::content
