#pragma once
// `Pot`: one of the pots at the bottom of the game scene. A falling ball that drops into it is
// removed and scores the pot's value (times the combo's doubleScore); a shot ball that gets
// there is only removed.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/core/resources.hpp"
#include "platform/ui/ui_text.hpp"

class Pot : public pf::Component {
  public:
    int score = 0;
    pf::Template splashTemplate;
    pf::Ref<pf::UIText> label;

    void OnCollisionEnter2D(pf::Collision2D& collision) override;
    // The pot's splash, its sound and its value; `pos` is not used.
    void PlaySplash(pf::Vector2 pos);
    // Counts the splash sounds of the last 0.2 s.
    pf::Routine SoundsCounter();
    // The label shows the value as it scores now.
    void Update() override;
};
