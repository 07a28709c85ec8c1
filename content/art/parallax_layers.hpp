#pragma once
// The see-through layers of the parallax backgrounds, drawn by code like every other picture.
//
//  layer                      px          world size   what
//  parallax_bubbles_far       800x1400    8.9 x 15.6   60 small faint bubbles, far behind
//  parallax_bubbles_near      800x1400    8.9 x 15.6   16 big soft rings, nearer
//  parallax_leaves            720x1280    UI           leaves in the four corners, in front
//
// The world layers are larger than the screen so that a shifted layer never shows its edge. A
// bubble layer is drawn as its bubbles, each its own small picture ("parallax_bubbles_far_07"):
// one layer-sized picture would be mostly clear pixels, megabytes of them, held once as the
// picture and once more as the renderer's copy ready to draw. The leaves likewise are four
// corner pictures ("parallax_leaves_top_left", 200 x 200).
#include <string>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/render/image.hpp"

namespace popfield::art {

// Every picture the layers use: each bubble of each bubble layer, and the leaves.
const std::vector<std::string>& ParallaxNames();
// An empty Image for an unknown name. Same bytes every run.
pf::Image MakeParallaxLayer(const std::string& name);

// The pictures a world layer is made of, each placed by its centre in world units from the
// layer's centre (y up). Empty for an unknown layer (and says so).
struct LayerPiece {
    std::string picture;
    float x, y;
};
std::vector<LayerPiece> LayerPieces(const std::string& layer);

// The leaves' corner pictures, each with the screen corner it sits in (an anchor, y up) and its
// size in reference pixels of the 720 x 1280 screen.
struct CornerPiece {
    std::string picture;
    pf::Vector2 anchor;
    pf::Vector2 size;
};
std::vector<CornerPiece> LeafCorners();

}  // namespace popfield::art
