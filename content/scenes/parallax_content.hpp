#pragma once
// The parallax backgrounds of the map and the game scene.
namespace pf {
class SceneObject;
}

namespace popfield::content {

// Bubbles drifting over the meadow and leaves framing the screen; `camera` is the map's camera,
// which the bubbles follow as the map scrolls.
void BuildMapParallax(pf::SceneObject& camera);
// Soft bubbles just in front of the game's background, behind everything of the field.
void BuildGameParallax(pf::SceneObject& camera, int backgroundOrder);

}  // namespace popfield::content
