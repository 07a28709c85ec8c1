/*
 * Keeps a value between its limits and mirrors it in the anchors of the fill and handle. A drag
 * becomes a fraction of the track's width and goes through SetNormalizedValue to SetValue, which
 * updates the visuals before it tells the listeners.
 */
#include "platform/ui/ui_slider.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"

namespace pf {

float UISlider::Clean(float v) const {
    const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void UISlider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    UpdateVisuals();
}

void UISlider::SetValue(float v) {
    const float nv = Clean(v);
    // Compared after Clean, so dragging on past the end of the track tells the listeners nothing
    // new.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    // Copy: a listener may add listeners.
    const auto listeners = onValueChanged;
    for (const auto& fn : listeners)
        if (fn) fn(value_);
}

float UISlider::normalizedValue() const {
    // Equal limits would divide by zero below.
    if (maxValue == minValue) return 0;
    return Mathf::Clamp01((value_ - minValue) / (maxValue - minValue));
}

void UISlider::UpdateVisuals() {
    const float t = normalizedValue();
    if (UIRect* f = fillRect.get()) f->SetAnchors({0, f->anchorMin().y}, {t, f->anchorMax().y});
    if (UIRect* h = handleRect.get()) h->SetAnchors({t, h->anchorMin().y}, {t, h->anchorMax().y});
}

void UISlider::DragTo(Vector2 screen) {
    if (!interactable) return;
    UIRect* track = nullptr;
    if (UIRect* f = fillRect.get()) track = f->parentRect();
    if (!track) track = GetComponent<UIRect>();
    if (!track) return;
    const Vector3 local =
        track->transform().InverseTransformPoint(ScreenToCanvasSpace(track->canvas(), screen));
    const Rect r = track->rect();
    if (r.width <= 0) return;
    // local.x counts from the track's pivot: with width 200 and a centred pivot xMin is -100, so
    // 50 gives 150 / 200 = 0.75.
    SetNormalizedValue(Mathf::Clamp01((local.x - r.xMin()) / r.width));
}

}  // namespace pf
