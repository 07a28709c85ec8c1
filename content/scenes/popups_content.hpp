#pragma once
// The popups of the map and the game scenes, under their "Canvas", each with its
// `AnimationManager` and its buttons bound. Popups start hidden.
#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"

namespace popfield::content {

// "MenuPlay", "LiveShop", "Tutorial" and the settings panel "Settings" (sound, music, help,
// quit), and beside the canvas a small overlay "CanvasMenuButtons" with the settings button.
void BuildMapPopups(pf::SceneObject& canvas);
// "LevelCleared", "MenuComplete", "OutOfMoves", "MenuPreGameOver", "MenuGameOver", "LiveShop",
// "PreTutorial" and the pause panel "Settings" (resume, sound, music, quit the level).
void BuildGamePopups(pf::SceneObject& canvas);

// The settings panel's pause button for the game HUD: opens the panel while playing (the
// level pauses) and closes it again while paused.
void BuildPauseButton(pf::SceneObject& hud, pf::Vector2 pos);
// A lives button: opens "LiveShop" when a life is missing.
void BuildLivesButton(pf::SceneObject& parent, pf::Vector2 pos, pf::Vector2 size);

}  // namespace popfield::content
