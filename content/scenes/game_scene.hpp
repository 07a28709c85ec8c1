#pragma once

namespace popfield::content {

// Registers the scene "game": the level in play.
void RegisterGameScene();

}  // namespace popfield::content
