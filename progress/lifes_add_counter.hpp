#pragma once
// `LIFESAddCounter`: sits on a life countdown label. While lives are missing it runs the shared
// countdown (InitScript::RestLifeTimer), credits the time the game spent closed or without such
// a label, adds a life when the countdown runs out, and shows the time left ("14:59", "FULL").
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/ui_text.hpp"

class LIFESAddCounter : public pf::Component {
  public:
    pf::Ref<pf::UIText> text;          // the label on this object; found when it starts
    float TotalTimeForRestLife = 900;  // seconds for one life
    bool startTimer = false;

    // Credits the time since DateOfExit; true when the countdown should run on.
    bool CheckPassedTime();
    // Advances the countdown by `tick` seconds; a life is added at 1 s.
    void TimeCount(float tick);
    void ResetTimer();

    // "mm:ss" of a countdown, at least two digits each; "100:00" for 100 minutes.
    static std::string FormatTime(float seconds);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
};
