#pragma once
// The scene objects the level's code finds by name. A level starts only on a scene that holds
// every one of them; the code after the start relies on them instead of checking.
#include <string>

#include "platform/core/scene_object.hpp"

namespace scene_contract {

// The game scene's objects: "Name" is found among the scene's active objects, "Name/Child" is
// a child of it, found also while hidden (the popups start hidden).
inline constexpr const char* kGameScene[] = {
    // the field and the launcher
    "Creator", "-Meshes", "-Ball", "TopBorder", "boxCatapult", "boxSecond", "boxFirst", "Change",
    // the spiders' row and the music
    "Spiders", "Music",
    // the popups the level opens
    "Canvas", "Canvas/LevelCleared", "Canvas/MenuComplete", "Canvas/OutOfMoves",
    "Canvas/MenuPreGameOver", "Canvas/MenuGameOver", "Canvas/PreTutorial", "Canvas/LiveShop",
    "Canvas/BoostShop",
    // the pots' band and the score popups' overlay
    "CanvasPots", "CanvasPots/Black", "CanvasScore"};

// The object at `path` (as written in the table), none when the scene lacks it.
pf::SceneObject* At(const char* path);

// The object at `path`, which the level start made sure of: missing, it is a fault (checked).
pf::SceneObject* Need(const char* path);

// The first object of the game scene's table that the scene lacks, quoted as the refusal names
// it ("\"Canvas/MenuComplete\""); empty when the scene holds every one.
std::string MissingInGameScene();

}  // namespace scene_contract
