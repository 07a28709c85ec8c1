#pragma once
// `bouncer`: every ball carries one. It moves the ball between places: a launcher ball into the
// catapult, a field ball one row down when the field scrolls.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class bouncer : public pf::Component {
  public:
    float offset = 0;  // the row shift of the ball's cell, 0 or 0.33
    pf::Vector3 tempPosition;
    pf::Vector3 targetPrepare;
    bool startBounce = false;
    float startTime = 0;

    // Moves a launcher ball into the catapult in 0.3 s; on arrival it becomes launchable.
    void bounceToCatapult(pf::Vector3 target);
    // The arrival in the catapult.
    void newBall();
    // Moves the ball to `target` (its own z kept): 0.3 s in Playing, at once in Win, not at all
    // in any other state.
    void bounceTo(pf::Vector3 target);
    // One row down, into the cell below.
    void dropDown();

  private:
    void Record(pf::Vector3 d);
};
