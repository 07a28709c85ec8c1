#pragma once
// The frame's drawing: the world through the main camera, then the passes drawn over it (the
// UI's canvases), into whichever backend the frame has (the window's; none in `sim`, where a
// frame draws nothing and screenshots use the software renderer).
#include <functional>
#include <string>

#include "platform/render/backend.hpp"

namespace pf {

class Renderer {
  public:
    // Hooks the drawing into the engine's draw phase (once; safe to call again).
    static void Install();
    // What each frame draws into; not owned. None: frames draw nothing.
    static void SetBackend(RenderBackend* backend);
    static RenderBackend* backend();

    // Draws the current scene into `out`, cleared first with the camera's background.
    static void RenderFrame(RenderBackend& out);

    // Drawn after the world in the order added, each frame and in every screenshot.
    using Pass = std::function<void(RenderBackend& out)>;
    static int AddPass(Pass pass);
    static void RemovePass(int id);

    // The window's picture as it is now; without a window, the software renderer at the
    // screen's size. False (with a log line) when the file cannot be written.
    static bool SaveScreenshot(const std::string& path);
    // Draws the current scene with the software renderer (no window needed) into a PNG.
    static bool RenderToPng(const std::string& path, int width = 720, int height = 1280);
    static bool RenderToImage(Image& out, int width, int height);

    struct Stats {
        int drawables = 0;  // enabled world drawables in the last frame drawn
    };
    static Stats lastFrameStats();
};

}  // namespace pf
