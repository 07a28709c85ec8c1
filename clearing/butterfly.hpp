#pragma once
// Butterflies: decoration that crosses the field now and then. A shot ball in flight that
// touches one makes it vanish; they score nothing and stop nothing.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/routine.hpp"
#include "state/level_state.hpp"

namespace pf {
class Collider2D;
}

class butterfly : public pf::Component {
  public:
    pf::Vector3 tempPosition, targetPrepare;  // start and end of the flight
    float startTime = 0;
    bool isPaused = false, arcadeMode = false;
    int revertButterFly = 1;  // 1 comes from the right, -1 from the left

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(pf::Collider2D& other) override;

  private:
    pf::Routine Fly();
};

// The spawner on "Creator": makes a butterfly from its working template.
class creatorButterFly : public pf::Component {
  public:
    pf::Template butterFly_hd, butterFly_ld;
    pf::Template butterFly;  // the working template
    // Butterflies are a scene's choice: the controller's spawner starts only where this is set.
    bool flyInThisScene = false;

    void Awake() override;
    void Start() override;
    void createButterFly(int revertButterFly);
};

// Every 5 to 9 s a butterfly crosses the field, from alternate sides.
pf::Routine SendButterflies(LevelState& level);
