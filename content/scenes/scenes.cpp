#include "content/scenes/scenes.hpp"

#include "content/scenes/game_scene.hpp"
#include "content/scenes/loading_scene.hpp"
#include "content/scenes/map_scene.hpp"
#include "platform/core/scene.hpp"

namespace popfield::content {

void RegisterScenes() {
    RegisterLoadingScene();
    RegisterMapScene();
    RegisterGameScene();
    pf::SceneManager::RegisterAlias("menu", "map");
}

}  // namespace popfield::content
