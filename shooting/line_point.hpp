#pragma once
// `LinePoint`: one dot of the aim guide. It starts at the guide, and after each placement glides
// to the place of the dot after it; a dot with nowhere to go switches itself off.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class LinePoint : public pf::Component {
  public:
    int nextWayPoint = 0;
    float timeToLerp = 5;
    float timeLerped = 0;
    float speed = 5;  // units per second
    pf::Vector2 startPoint, nextPoint;

    void Start() override;
    void Update() override;
};
