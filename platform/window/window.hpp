#pragma once
// The game's window: SDL video with an accelerated renderer (software if that fails), sharp on
// HiDPI screens, resizable, F11 or Alt+Enter for fullscreen. One Tick() is one frame (events,
// the engine's frame with its drawing, present), so a browser's main loop can call it instead
// of RunLoop().
#include <functional>
#include <string>

namespace pf {

class RenderBackend;

struct WindowOptions {
    int width = 720;  // window points; shrunk to fit the display, keeping the shape
    int height = 1280;
    std::string title = "Popfield";
    bool fullscreen = false;
    bool vsync = true;
};

class Window {
  public:
    // False, with a log line saying why, when there is no display.
    static bool Open(const WindowOptions& options = {});
    static void Close();
    static bool isOpen();

    // One frame; false once the application asked to quit.
    static bool Tick();
    // Ticks until the application quits, then closes the window.
    static void RunLoop();

    // Escape and the back key call this instead of reaching the game as keys (the browser
    // build: a page must never quit). An empty handler gives them back to the game.
    static void SetBackHandler(std::function<void()> handler);

    static void SetFullscreen(bool on);
    static bool isFullscreen();
    static RenderBackend* backend();
};

}  // namespace pf
