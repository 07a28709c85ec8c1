#pragma once

namespace popfield::content {

// Registers every scene of the game by name ("loading", "map", "game"; "menu" is the map).
void RegisterScenes();

}  // namespace popfield::content
