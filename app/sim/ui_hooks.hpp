#pragma once

namespace popfield::sim {

// Answers the runner's pointer, `tap` and `screenshot` commands with the camera, the screen UI
// and the software renderer.
void InstallUiHooks();

}  // namespace popfield::sim
