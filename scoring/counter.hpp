#pragma once
// `Counter`: a HUD label whose scene-object name says what it shows ("Moves", "Score", "Level",
// "Target", "Lifes", "Gems", the boost stocks, "TargetDescription"). It rewrites its text every
// frame from shared state, so it follows changes made anywhere; it writes no game state.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/ui_text.hpp"

class Counter : public pf::Component {
  public:
    pf::Ref<pf::UIText> label;

    // "+" for a stock below 1 (the button then sells one), else the count.
    static std::string GetPlus(int boostCount);
    // The goal sentence: on the map for the level chosen there, elsewhere for the level in play.
    static std::string GetTarget();
    // Goal progress, "2/6", for the level in play.
    static std::string TargetProgress();
    // A float as its shortest decimal text: 25 -> "25", 2.5 -> "2.5".
    static std::string ShortestText(float value);

    void Start() override;
    void Update() override;

  private:
    void LowMovesWarning();
};
