#include "ui/particle_sorting.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/render/particles.hpp"

void ParticleSorting::Start() {
    auto* particles = sceneObject().GetComponent<pf::ParticleSystem>();
    if (!particles) return;
    particles->SetSortingLayerID(kSortingLayerId);  // logs when the scene has no such layer
    particles->sortingOrder = sortingOrder;
}
