#pragma once
// `MapLevelNumber`: the number on a map level's button. It reads the level from its parent's
// name ("Level12"), draws above the button, sits centred by eye (two-digit numbers and the
// narrow 1 are nudged), and takes the locked colour while the level's "Lock" child is active.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class MapLevelNumber : public pf::Component {
  public:
    // A pale stone grey: a locked number reads as out of reach, yet stays legible on the
    // locked button's dark rim.
    pf::Color lockedColor{0.80f, 0.76f, 0.86f, 1};
    int number = 0;  // read from the parent's name when it starts

    // The level a "Level"+N name names; 0 when there is no number in it.
    static int NumberFromName(const std::string& name);

    void Start() override;
    void Update() override;

  private:
    pf::Color openColor_ = pf::Color::white();
};
