#pragma once
// `TargetIcon`: the picture of the level's goal (clear the top, or rescue the cherry),
// chosen when its object is enabled.
#include <memory>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/render/sprite.hpp"

class TargetIcon : public pf::Component {
  public:
    // 0: the top-clearing goal, 1: the cherry rescue (set in the scene).
    std::vector<std::shared_ptr<pf::Sprite>> targets;

    // The same choice as the goal sentence; with no goal to show the picture stays as it is.
    void GetTarget();
    // The image on this object shows targets[num] at the sprite's own size.
    void SetIcon(int num);

    void OnEnable() override;
};
