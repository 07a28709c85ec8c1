#pragma once
// The rectangle of a UI element, laid out in its parent's rectangle by anchors, a pivot, an
// anchored position and a size delta. The object's Transform holds the pivot's place (local
// position relative to the parent's pivot), so moving the Transform moves the element and
// world positions under an overlay canvas are screen pixels. When a parent's size changes
// (a window resize, a new size delta), children keep their anchored positions.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/rect.hpp"

namespace pf {

class Canvas;

class UIRect : public Component {
  public:
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector2 anchoredPosition() const;

    // Anchors and pivot keep the anchored position and size delta.
    void SetAnchorMin(Vector2 a) { SetAnchors(a, anchorMax_); }
    void SetAnchorMax(Vector2 a) { SetAnchors(anchorMin_, a); }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 p);
    void SetSizeDelta(Vector2 d);
    void SetAnchoredPosition(Vector2 p);
    // A size delta that gives the rectangle this size.
    void SetSize(Vector2 size);
    // Anchors, pivot, anchored position and size delta at once.
    void Set(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 anchoredPosition,
             Vector2 sizeDelta);

    // Size in the element's own units.
    Vector2 size() const;
    // The rectangle relative to the pivot.
    Rect rect() const;
    // Corners in the canvas's space (an overlay's is screen pixels, a world canvas's is world
    // units): bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector3 out[4]) const;
    // Bounds on the screen: pixels, origin bottom left, y up.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // The nearest canvas at or above this element.
    Canvas* canvas() const;
    UIRect* parentRect() const;

  protected:
    Vector2 sizeDelta_{100, 100};

  private:
    Vector2 ParentSize() const;
    Vector2 ParentPivot() const;
    Vector2 AnchorRef(Vector2 parentSize, Vector2 parentPivot) const;
    void ChildrenResized(Vector2 oldSize, Vector2 newSize);
    void ParentResized(Vector2 parentPivot, Vector2 oldSize, Vector2 newSize);

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
};

// Screen point -> the canvas space of an element's canvas (world canvases go through the
// main camera).
Vector3 ScreenToCanvasSpace(const Canvas* canvas, Vector2 screen);
// Canvas space -> screen point (pixels, origin bottom left).
Vector2 CanvasSpaceToScreen(const Canvas* canvas, Vector3 p);

}  // namespace pf
