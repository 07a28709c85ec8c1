/*
 * Drives a slider as a share of the value it has when first enabled, which becomes maxWidth and so
 * must stand for a full bar. That first enable also sets Instance, through which the scoring code
 * reaches the bar, and places the star markers, so the level's thresholds must be loaded by then.
 */
#include "scoring/progress_bar_script.hpp"

#include "levels/level_data.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/ui_rect.hpp"

pf::Ref<ProgressBarScript> ProgressBarScript::Instance;

void ProgressBarScript::OnEnable() {
    // A second pass would take a partly filled slider as the full width and empty the bar.
    if (enabledOnce_) return;
    enabledOnce_ = true;
    Instance = this;
    slider = GetComponent<pf::UISlider>();
    maxWidth = slider ? slider->value() : 0;
    UpdateDisplay(0);
    PrepareStars();
}

void ProgressBarScript::UpdateDisplay(float x) {
    pf::UISlider* s = slider.get();
    if (!s) return;
    float v = maxWidth * x;
    if (v >= maxWidth) v = maxWidth;
    s->SetValue(v);
}

void ProgressBarScript::AddValue(float x) {
    pf::UISlider* s = slider.get();
    if (!s || maxWidth == 0) return;
    // Turns the slider back into a fraction before adding: 50 of 200 with x = 0.1 gives 0.25 + 0.1
    // = 0.35, shown as 70. The test above avoids dividing by a zero width.
    UpdateDisplay(((s->value() * 100) / maxWidth) / 100 + x);
}

bool ProgressBarScript::IsFull() {
    pf::UISlider* s = slider.get();
    if (!s || s->value() < maxWidth) return false;
    UpdateDisplay(0);
    return true;
}

void ProgressBarScript::ResetBar() {
    UpdateDisplay(0);
}

void ProgressBarScript::PrepareStars() {
    auto* rect = GetComponent<pf::UIRect>();
    const float w = rect ? rect->rect().width : 0;
    const struct {
        const char* name;
        int threshold;
    } markers[] = {{"Star1", LevelData::star1}, {"Star2", LevelData::star2}};
    for (const auto& m : markers) {
        pf::Transform* t = transform().Find(m.name);
        if (!t) continue;
        // Integer percent, as the level designers' thresholds are whole numbers.
        const int p = LevelData::star3 != 0 ? m.threshold * 100 / LevelData::star3 : 0;
        // The half-width shift puts 0 percent at the left end: with w = 400 and thresholds 300 of
        // 1000, p is 30 and x is 120 - 200 = -80.
        t->SetLocalPosition({w * p / 100 - w * 0.5f, t->localPosition().y, 0});
    }
}
