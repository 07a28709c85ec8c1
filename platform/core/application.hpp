#pragma once
// The application around the game: quitting, going to the background and back, and the
// development flag (--dev) that unlocks the debug keys.

namespace pf {

class Application {
  public:
    static void Quit();  // the main loop ends after this frame
    static bool quitRequested();
    // Tells every component (OnApplicationPause); repeated calls with the same value do nothing.
    static void SetPaused(bool paused);
    static bool paused();
    static void SetDevMode(bool on);
    static bool isDevMode();
    static void ResetState();
};

}  // namespace pf
