#pragma once
// A canvas: the root of a tree of UI elements. An overlay canvas covers the screen: its layout
// is the 720 x 1280 reference scaled to fit (the canvas grows in the other direction, so
// anchors to the edges follow the screen's edges). A world canvas is placed by its Transform
// (canvas units times its scale are world units) and drawn over the world, under overlays.
// Canvases draw in order of sortingOrder (world ones first), their elements in hierarchy order.
#include <vector>

#include "platform/core/math.hpp"
#include "platform/ui/ui_rect.hpp"

namespace pf {

enum class CanvasMode { ScreenOverlay, WorldSpace };

// The canvas is itself the root rectangle, so elements built under it before it wakes (inside
// a scene build) already lay out in its size.
class Canvas : public UIRect {
  public:
    Canvas();

    CanvasMode renderMode = CanvasMode::ScreenOverlay;
    int sortingOrder = 0;
    Vector2 referenceResolution{720, 1280};
    // Whether its elements count for pointer-over-UI and take presses.
    bool blocksRaycasts = true;
    // Kept by the UI's drawing: its hidden parts were made ready for drawing; which one it keeps
    // ready next.
    bool hiddenPrepared = false;
    size_t nextKept = 0;

    // Screen pixels per canvas unit of an overlay on a w x h screen.
    float ScaleFactor(int w, int h) const;
    // Fits an overlay to a w x h screen (the UI does it each frame; idempotent). A world canvas
    // keeps the size delta and placement it was given.
    void Layout(int w, int h);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled canvases of active objects, in drawing order.
    static std::vector<Canvas*> AllInDrawOrder();
};

}  // namespace pf
