#include "content/scenes/game_scene_parts.hpp"

namespace popfield::content {

void BuildScoring(mainscript& /*controller*/) {}

}  // namespace popfield::content
