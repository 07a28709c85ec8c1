#pragma once
// A slider: a value between min and max, shown by a fill rectangle (its right anchor follows
// the value) and an optional handle; dragging with the pointer sets the value.
#include <functional>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace pf {

class UISlider : public Component {
  public:
    float minValue = 0, maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    Ref<UIRect> fillRect, handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); listeners hear of a change.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * t); }

    // Sets the value from a screen point over the slider's track (the fill's parent, else
    // the slider's own rectangle).
    void DragTo(Vector2 screen);
    void UpdateVisuals();

    void Start() override { UpdateVisuals(); }

  private:
    float Clean(float v) const;
    float value_ = 0;
};

}  // namespace pf
