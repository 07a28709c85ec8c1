#pragma once
// `ParticleSorting`: puts the particle system of its object on the sorting layer with id 2, at
// `sortingOrder`, so the effect draws over the sprites it belongs to.
#include "platform/core/component.hpp"

class ParticleSorting : public pf::Component {
  public:
    static constexpr int kSortingLayerId = 2;
    int sortingOrder = 1;
    void Start() override;
};
