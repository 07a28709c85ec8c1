#include "content/scenes/scenes.hpp"

#include "platform/core/scene.hpp"

namespace popfield::content {

void RegisterScenes() {
    // The scenes' objects arrive with the subsystems that use them; the names are fixed now so
    // that loading, the map and the level flow can already switch between them.
    pf::SceneManager::Register("loading", [] {});
    pf::SceneManager::Register("map", [] {});
    pf::SceneManager::Register("game", [] {});
    pf::SceneManager::RegisterAlias("menu", "map");
}

}  // namespace popfield::content
