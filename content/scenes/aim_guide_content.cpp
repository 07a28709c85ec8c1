#include "content/scenes/game_scene_parts.hpp"

namespace popfield::content {

void BuildAimGuide(mainscript& /*controller*/) {}

}  // namespace popfield::content
