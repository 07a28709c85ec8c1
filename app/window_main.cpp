#include "app/window_main.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/game_setup.hpp"

namespace popfield {

int RunWindow(const Options& options) {
    // Without a display there is nothing to show; say so instead of failing somewhere inside SDL.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    bool dummy = driver && std::string(driver) == "dummy";
    if (dummy || SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr,
                     "popfield: no display available (%s). Run the game on a desktop, or use "
                     "`popfield sim` to play it headless from a script.\n",
                     dummy ? "SDL_VIDEODRIVER=dummy" : SDL_GetError());
        return 1;
    }
    std::string error;
    if (!StartGame(options, false, &error)) {
        std::fprintf(stderr, "popfield: %s\n", error.c_str());
        SDL_Quit();
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("Popfield", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     720, 1280, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w) {
        std::fprintf(stderr, "popfield: cannot open a window: %s\n", SDL_GetError());
        StopGame();
        SDL_Quit();
        return 1;
    }
    bool running = true;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_Delay(16);
    }
    SDL_DestroyWindow(w);
    StopGame();
    SDL_Quit();
    return 0;
}

}  // namespace popfield
