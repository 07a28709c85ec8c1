#pragma once
// The ads controller of the run with the look of our own ad cards, and the map's side panels.
#include "platform/core/scene_object.hpp"

namespace popfield::content {

// Makes the controller (and the canvas its cards are drawn on) once a run; later calls do nothing.
void BuildAdsManager();
// The map's banner keeper, the offline notice and the wheel of other games.
void BuildMapAdPanels();

}  // namespace popfield::content
