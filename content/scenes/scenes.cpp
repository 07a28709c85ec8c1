/*
 * Registers the game's scenes and their alias, and has unused pictures dropped whenever the engine
 * reports a loaded scene.
 */
#include "content/scenes/scenes.hpp"

#include "content/assets/assets.hpp"
#include "content/scenes/game_scene.hpp"
#include "content/scenes/loading_scene.hpp"
#include "content/scenes/map_scene.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"

namespace popfield::content {

void RegisterScenes() {
    RegisterLoadingScene();
    RegisterMapScene();
    RegisterGameScene();
    pf::SceneManager::RegisterAlias("menu", "map");
    // Static, so a repeated call registers the scenes again but adds no second hook.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        pf::Engine::Get().AddHook(pf::EnginePhase::SceneLoaded, [] { DropUnusedPictures(); });
    }
}

}  // namespace popfield::content
