/*
 * Keeps a registry of enabled canvases and fits the overlay ones to the screen. Enabling or
 * disabling a canvas adds it to or removes it from the registry, from which AllInDrawOrder builds
 * a filtered, sorted list for drawing and, read backwards, for hit tests. Layout scales the root
 * by one factor and sizes it to the screen divided by that factor, so element sizes stay in
 * reference units at any resolution.
 */
#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"
#include "platform/render/screen.hpp"

namespace pf {

namespace {
std::vector<Canvas*>& Registry() {
    // Never freed: canvases torn down at exit still unregister.
    static auto* v = new std::vector<Canvas*>();
    return *v;
}
}  // namespace

float Canvas::ScaleFactor(int w, int h) const {
    // The floors of 1 also keep the factor above zero for the callers that divide by it.
    float sx = static_cast<float>(std::max(w, 1)) / std::max(referenceResolution.x, 1.0f);
    float sy = static_cast<float>(std::max(h, 1)) / std::max(referenceResolution.y, 1.0f);
    // The smaller ratio makes the whole reference area fit: 1080 x 2400 against 720 x 1280 gives
    // min(1.5, 1.875) = 1.5, so the canvas becomes 720 x 1600.
    return std::min(sx, sy);
}

Canvas::Canvas() {
    const float s = ScaleFactor(Screen::width(), Screen::height());
    sizeDelta_ = {Screen::width() / s, Screen::height() / s};
}

void Canvas::Awake() {
    if (renderMode == CanvasMode::ScreenOverlay) Layout(Screen::width(), Screen::height());
}

void Canvas::OnEnable() {
    Registry().push_back(this);
}
void Canvas::OnDisable() {
    auto& v = Registry();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void Canvas::Layout(int w, int h) {
    if (renderMode != CanvasMode::ScreenOverlay) return;
    const float s = ScaleFactor(w, h);
    Transform& t = transform();
    const Vector3 pos{w * 0.5f, h * 0.5f, 0};
    // Layout runs more than once a frame, so a value is written only when it differs.
    if (t.position() != pos) t.SetPosition(pos);
    if (t.localScale() != Vector3{s, s, 1}) t.SetLocalScale({s, s, 1});
    if (t.rotation() != Quaternion::identity()) t.SetRotation(Quaternion::identity());
    if (anchorMin() != Vector2{0.5f, 0.5f} || anchorMax() != Vector2{0.5f, 0.5f})
        SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    if (pivot() != Vector2{0.5f, 0.5f}) SetPivot({0.5f, 0.5f});
    const Vector2 size{w / s, h / s};
    if (sizeDelta() != size) SetSizeDelta(size);
}

std::vector<Canvas*> Canvas::AllInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (!c->isActiveAndEnabled()) continue;
        // A canvas inside another is drawn as part of it.
        bool nested = false;
        for (Transform* t = c->transform().parent(); t && !nested; t = t->parent())
            nested = t->sceneObject().GetComponent<Canvas>() != nullptr;
        if (!nested) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        bool aw = a->renderMode == CanvasMode::WorldSpace,
             bw = b->renderMode == CanvasMode::WorldSpace;
        if (aw != bw) return aw;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        // Equal orders fall back to the serial, so the result does not depend on which canvas was
        // enabled first.
        return a->sceneObject().serial() < b->sceneObject().serial();
    });
    return out;
}

}  // namespace pf
