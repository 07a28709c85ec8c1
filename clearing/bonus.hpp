#pragma once
// `bonus`: a floating pickup that drifts across the field. A flying shot that passes through it
// collects it: the liana pickup switches the electric liana on.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class bonus : public pf::Component {
  public:
    int revertButterFly = 0;  // 1: enters on the right and drifts left
    pf::Vector3 target;
    float timed = 0;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(pf::Collider2D& other) override;

  private:
    pf::Routine Settle();
};
