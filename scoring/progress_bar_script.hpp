#pragma once
// `ProgressBarScript`: the star bar. Its slider shows the score as a share of the three-star
// score; the markers "Star1" and "Star2" sit where the first two stars are earned.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/ui_slider.hpp"

class ProgressBarScript : public pf::Component {
  public:
    static pf::Ref<ProgressBarScript> Instance;

    pf::Ref<pf::UISlider> slider;
    float maxWidth = 0;  // the slider value of a full bar

    // Sets the bar to the fraction x; never over full.
    void UpdateDisplay(float x);
    void AddValue(float x);
    // A full bar is emptied and reported.
    bool IsFull();
    void ResetBar();
    // Places "Star1" and "Star2" at star1/star3 and star2/star3 of the bar.
    void PrepareStars();

    void OnEnable() override;

  private:
    bool enabledOnce_ = false;
};
