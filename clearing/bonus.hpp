#pragma once
// `bonus`: a floating pickup that drifts across the field. A flying shot that passes through it
// collects it: the liana pickup switches the electric liana on.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/scene_object.hpp"
#include "state/level_state.hpp"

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

// Endless: a score pickup every 5 to 19 s.
pf::Routine SendScorePickups(LevelState& level);
// Endless: a liana pickup every 30 to 119 s.
pf::Routine SendLianaPickups(LevelState& level);
// Turns the electric liana on or off; it shows exactly while it is on.
void ToggleLiana(LevelState& level);
// At level start: the liana is off, and the levels that bring pickups start sending them under
// `owner`.
void StartPickups(pf::Component& owner, LevelState& level);
// While the liana is on, the next landed shot strikes its whole row and the liana goes out.
void StrikeLianaRow(LevelState& level, pf::SceneObject& landed);
