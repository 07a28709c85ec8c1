#include "content/scenes/game_scene_parts.hpp"

namespace popfield::content {

void BuildLauncherParts(mainscript& /*controller*/) {}

}  // namespace popfield::content
