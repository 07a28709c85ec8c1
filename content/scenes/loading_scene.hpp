#pragma once

namespace popfield::content {

// Registers the scene "loading": the first screen of a run, which opens the map.
void RegisterLoadingScene();

}  // namespace popfield::content
