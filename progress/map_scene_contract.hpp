#pragma once
// The scene objects the map scene's code finds by name. The map takes the player's choices only
// on a scene that holds every one of them; the code after that relies on them instead of checking.
#include <string>

#include "platform/core/scene_object.hpp"

namespace map_contract {

// "Name" is found among the scene's active objects, "Name/Child" is a child of it, found also
// while hidden (the popups start hidden).
inline constexpr const char* kMapScene[] = {
    // the popups the map opens: the level's start, its help, the settings, the life shop
    "Canvas", "Canvas/MenuPlay", "Canvas/Tutorial", "Canvas/Settings", "Canvas/LiveShop",
    // the music, set to the stored volume
    "Music"};

// The object at `path` (as written in the table), none when the scene lacks it.
pf::SceneObject* At(const char* path);

// The object at `path`, which the map's start made sure of: missing, it is a fault (checked).
pf::SceneObject* Need(const char* path);

// The first object of the map scene's table that the scene lacks, quoted ("\"Canvas/MenuPlay\"");
// empty when the scene holds every one.
std::string MissingInMapScene();

}  // namespace map_contract
