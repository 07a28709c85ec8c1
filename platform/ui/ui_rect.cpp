/*
 * Works out an element's rectangle from its anchors, pivot and size delta within the parent's
 * rectangle, and converts between canvas space and the screen for hit tests. Sizes are computed on
 * demand up the parent chain, but positions are stored in the transform, so a size change has to
 * be pushed down. SetAnchors and SetSizeDelta therefore compare the size before and after and pass
 * both to ChildrenResized, which recurses through ParentResized.
 */
#include "platform/ui/ui_rect.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"

namespace pf {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}
Vector2 LerpV(Vector2 a, Vector2 b, Vector2 t) {
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

UIRect* UIRect::parentRect() const {
    // Only the direct parent counts: below a plain object an element behaves like a root, with a
    // parent size of zero.
    Transform* p = transform().parent();
    return p ? p->sceneObject().GetComponent<UIRect>() : nullptr;
}

Vector2 UIRect::ParentSize() const {
    UIRect* p = parentRect();
    return p ? p->size() : Vector2{};
}
Vector2 UIRect::ParentPivot() const {
    UIRect* p = parentRect();
    return p ? p->pivot_ : Vector2{0.5f, 0.5f};
}

// Where the anchors put the pivot, relative to the parent's pivot, before the anchored position.
Vector2 UIRect::AnchorRef(Vector2 parentSize, Vector2 parentPivot) const {
    // With both anchors at (1, 1) in a 720 x 1280 parent whose pivot is centred, this is (360,
    // 640), the parent's top right corner.
    return Mul(LerpV(anchorMin_, anchorMax_, pivot_) - parentPivot, parentSize);
}

Vector2 UIRect::size() const {
    // Anchors at x 0 and 1 in a 720-wide parent with a size delta of -40 give 680; where the
    // anchors coincide, the size delta is the size.
    return Mul(anchorMax_ - anchorMin_, ParentSize()) + sizeDelta_;
}

Rect UIRect::rect() const {
    Vector2 s = size();
    return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
}

Vector2 UIRect::anchoredPosition() const {
    Vector3 lp = transform().localPosition();
    return Vector2{lp.x, lp.y} - AnchorRef(ParentSize(), ParentPivot());
}

void UIRect::SetAnchoredPosition(Vector2 p) {
    Vector2 ref = AnchorRef(ParentSize(), ParentPivot());
    Vector3 lp = transform().localPosition();
    Vector3 np{ref.x + p.x, ref.y + p.y, lp.z};
    if (np != lp) transform().SetLocalPosition(np);
}

void UIRect::SetAnchors(Vector2 min, Vector2 max) {
    // Must be read before the anchors change: it is derived from the local position and the
    // current anchors, so later it would come out different.
    Vector2 ap = anchoredPosition();
    Vector2 old = size();
    anchorMin_ = min;
    anchorMax_ = max;
    SetAnchoredPosition(ap);
    Vector2 now = size();
    if (now != old) ChildrenResized(old, now);
}

void UIRect::SetPivot(Vector2 p) {
    Vector2 ap = anchoredPosition();
    Vector2 oldPivot = pivot_;
    pivot_ = p;
    SetAnchoredPosition(ap);
    // Children are placed from this pivot: shift them so they stay where the rectangle puts them.
    Vector2 shift = Mul(oldPivot - p, size());
    // Moving the pivot's x from 0.5 to 0 on a width of 200 shifts the children by +100.
    if (shift != Vector2{})
        for (Transform* c : transform().children())
            if (c->sceneObject().GetComponent<UIRect>()) {
                Vector3 lp = c->localPosition();
                c->SetLocalPosition({lp.x + shift.x, lp.y + shift.y, lp.z});
            }
}

void UIRect::SetSizeDelta(Vector2 d) {
    Vector2 old = size();
    sizeDelta_ = d;
    Vector2 now = size();
    if (now != old) ChildrenResized(old, now);
}

void UIRect::SetSize(Vector2 s) {
    // The inverse of size(): 680 wanted in a fully stretched 720 gives a delta of -40.
    SetSizeDelta(s - Mul(anchorMax_ - anchorMin_, ParentSize()));
}

void UIRect::Set(Vector2 aMin, Vector2 aMax, Vector2 pv, Vector2 ap, Vector2 sd) {
    SetAnchors(aMin, aMax);
    SetPivot(pv);
    SetSizeDelta(sd);
    SetAnchoredPosition(ap);
}

void UIRect::ChildrenResized(Vector2 oldSize, Vector2 newSize) {
    for (Transform* c : transform().children())
        if (UIRect* r = c->sceneObject().GetComponent<UIRect>())
            r->ParentResized(pivot_, oldSize, newSize);
}

void UIRect::ParentResized(Vector2 parentPivot, Vector2 oldParent, Vector2 newParent) {
    Vector2 delta = AnchorRef(newParent, parentPivot) - AnchorRef(oldParent, parentPivot);
    if (delta != Vector2{}) {
        Vector3 lp = transform().localPosition();
        transform().SetLocalPosition({lp.x + delta.x, lp.y + delta.y, lp.z});
    }
    Vector2 stretch = anchorMax_ - anchorMin_;
    // Both sizes come from the arguments, because size() would already see the parent's new size.
    Vector2 oldSize = Mul(stretch, oldParent) + sizeDelta_,
            newSize = Mul(stretch, newParent) + sizeDelta_;
    if (oldSize != newSize) ChildrenResized(oldSize, newSize);
}

void UIRect::GetWorldCorners(Vector3 out[4]) const {
    Rect r = rect();
    const Transform& t = transform();
    out[0] = t.TransformPoint({r.xMin(), r.yMin(), 0});
    out[1] = t.TransformPoint({r.xMin(), r.yMax(), 0});
    out[2] = t.TransformPoint({r.xMax(), r.yMax(), 0});
    out[3] = t.TransformPoint({r.xMax(), r.yMin(), 0});
}

Canvas* UIRect::canvas() const {
    // Starts at the element itself, so a canvas finds itself.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->sceneObject().GetComponent<Canvas>()) return c;
    return nullptr;
}

Rect UIRect::screenRect() const {
    Vector3 c[4];
    GetWorldCorners(c);
    const Canvas* cv = canvas();
    // Inverted bounds let the first corner set all four; a turned element gets its axis-aligned
    // bounding box.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& p : c) {
        Vector2 s = CanvasSpaceToScreen(cv, p);
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool UIRect::ContainsScreenPoint(Vector2 screen) const {
    Vector3 p = ScreenToCanvasSpace(canvas(), screen);
    // Testing in local space accounts for the element's rotation and scale.
    Vector3 local = transform().InverseTransformPoint(p);
    return rect().Contains({local.x, local.y});
}

Vector3 ScreenToCanvasSpace(const Canvas* canvas, Vector2 screen) {
    if (canvas && canvas->renderMode == CanvasMode::WorldSpace) {
        if (const Camera* cam = Camera::main()) {
            Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
            // Puts the point on the canvas's plane instead of the depth the camera gave.
            w.z = canvas->transform().position().z;
            return w;
        }
    }
    // An overlay's canvas space is screen pixels; a world canvas without a main camera falls
    // through to the same mapping.
    return {screen.x, screen.y, 0};
}

Vector2 CanvasSpaceToScreen(const Canvas* canvas, Vector3 p) {
    if (canvas && canvas->renderMode == CanvasMode::WorldSpace) {
        if (const Camera* cam = Camera::main()) {
            Vector3 s = cam->WorldToScreenPoint(p);
            return {s.x, s.y};
        }
    }
    return {p.x, p.y};
}

}  // namespace pf
