#include "content/scenes/scenes.hpp"

#include "content/scenes/game_scene.hpp"
#include "platform/core/scene.hpp"

namespace popfield::content {

void RegisterScenes() {
    // The scenes' objects arrive with the subsystems that use them; the names are fixed now so
    // that loading, the map and the level flow can already switch between them.
    pf::SceneManager::Register("loading", [] {});
    pf::SceneManager::Register("map", [] {});
    RegisterGameScene();
    pf::SceneManager::RegisterAlias("menu", "map");
}

}  // namespace popfield::content
