#pragma once
// Pieces of the game scene owned by their subsystems' content, called by the scene builder
// after the main objects exist.
#include "platform/core/scene_object.hpp"

class mainscript;

namespace popfield::content {

// The launcher's extra objects: the swap control "Change", the game-over line, ball template
// details the flight needs.
void BuildLauncherParts(mainscript& controller);
// The aim guide `DrawLine` with its dot template.
void BuildAimGuide(mainscript& controller);
// The pots with their values, labels and splashes; the resources "Particles/..." of popping.
void BuildPots(mainscript& controller);
// The score: the star bar, the score popup template, the combo's fire effect, the praise popup.
void BuildScoring(mainscript& controller);
// The HUD: moves, goal, score, level, lives, gems and the boost buttons with their stock.
void BuildHud(mainscript& controller);

}  // namespace popfield::content
