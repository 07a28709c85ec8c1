#include "content/scenes/game_scene_parts.hpp"

namespace popfield::content {

void BuildPots(mainscript& /*controller*/) {}

}  // namespace popfield::content
