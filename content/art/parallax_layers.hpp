#pragma once
// The see-through layers of the parallax backgrounds, drawn by code like every other picture.
//
//  name                       px          world size   what
//  parallax_bubbles_far       800x1400    8.9 x 15.6   small faint bubbles, far behind
//  parallax_bubbles_near      800x1400    8.9 x 15.6   big soft rings, nearer
//  parallax_leaves            720x1280    UI           leaves in the four corners, in front
//
// The world pictures are larger than the screen so that a shifted layer never shows its edge.
#include <string>
#include <vector>

#include "platform/render/image.hpp"

namespace popfield::art {

const std::vector<std::string>& ParallaxNames();
// An empty Image for an unknown name. Same bytes every run.
pf::Image MakeParallaxLayer(const std::string& name);

}  // namespace popfield::art
