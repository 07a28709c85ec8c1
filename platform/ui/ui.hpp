#pragma once
// The UI's part of the frame: pointer input on canvases (buttons, sliders) in the input phase,
// pointer-over-UI, and the canvas pass of the renderer.
#include "platform/core/math.hpp"
#include "platform/render/backend.hpp"

namespace pf {

class UIButton;
class UIGraphic;
class UISlider;

class UI {
  public:
    // Hooks input (after pf::Input's own phase) and drawing; once, safe to call again.
    static void Install();
    // The primary pointer is over an active raycast-target element of a canvas.
    static bool IsPointerOverUI();
    // The topmost raycast-target element under a screen point (pixels, origin bottom left).
    static UIGraphic* Raycast(Vector2 screen);
    // The button (or slider) that a press at a screen point would reach: the nearest one at or
    // above the topmost element there.
    static UIButton* ButtonAt(Vector2 screen);
    static UIButton* heldButton();

    // Frame parts, called by the hooks.
    static void ProcessInput();
    static void Draw(RenderBackend& out);
    // Fits every overlay canvas to a w x h screen.
    static void LayoutCanvases(int w, int h);
    static void ResetState();
};

}  // namespace pf
