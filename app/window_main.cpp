#include "app/window_main.hpp"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_setup.hpp"
#include "levelplay/level_start.hpp"
#include "platform/core/application.hpp"
#include "platform/window/window.hpp"

namespace popfield {

namespace {
// SDL's dummy and offscreen drivers "open" a window nobody can see: for a player that is no
// display.
bool Invisible(const char* d) {
    return d && (std::string(d) == "dummy" || std::string(d) == "offscreen");
}
}  // namespace

int RunWindow(const Options& options) {
    pf::WindowOptions wo;
    wo.fullscreen = options.fullscreen;
    // SDL falls back to an offscreen driver when no display server answers.
    if (Invisible(std::getenv("SDL_VIDEODRIVER")) || !pf::Window::Open(wo) ||
        Invisible(SDL_GetCurrentVideoDriver())) {
        pf::Window::Close();
        // Window::Open logged why; say what to do instead.
        std::fprintf(
            stderr,
            "popfield: no display available. Run the game on a desktop, or use `popfield sim` to "
            "play it headless from a script.\n");
        return 1;
    }
    std::string error;
    if (!StartGame(options, false, &error)) {
        std::fprintf(stderr, "popfield: %s\n", error.c_str());
        StopGame();
        pf::Window::Close();
        return 1;
    }
    while (pf::Window::Tick()) {
        // A level chosen on the map that cannot start: back to the map, with the life that Play
        // spent on it (the level of --level was checked by StartGame).
        LevelStart::ReturnToMap(true);
    }
    StopGame();
    pf::Window::Close();
    return 0;
}

}  // namespace popfield
