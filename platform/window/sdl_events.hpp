#pragma once
// SDL events -> pf::Input events and application notifications. Kept apart from the window so
// it can be fed events in tests. Positions become drawable pixels, origin bottom left. Motion
// sensor readings go to pf::Sensors.
union SDL_Event;

namespace pf {

class SdlEventTranslator {
  public:
    // Window size in points and drawable size in pixels (they differ on HiDPI screens).
    void SetSizes(int windowW, int windowH, int drawableW, int drawableH);

    enum class Action { None, ToggleFullscreen, Resized, Back };
    // In a page Escape is how a player leaves full screen, and quitting leaves a dead canvas:
    // with this on, Escape and the back key become Action::Back for the window to handle,
    // instead of keys the game reads.
    void SetBackAsAction(bool on) { backAsAction_ = on; }
    // Queues what the engine should hear and says what the window itself has to do.
    Action Handle(const SDL_Event& e);

  private:
    // Opens the device's motion sensors once (SDL reports none on most desktops).
    void OpenSensors();
    void HandleSensor(const SDL_Event& e);

    bool sensorsOpened_ = false;
    double gyroStamp_ = -1;  // seconds of the last gyroscope reading, for its integration
    int winW_ = 720, winH_ = 1280, drawW_ = 720, drawH_ = 1280;
    long long finger_ = -1;  // the touch that is the primary pointer
    bool mouseDown_ = false;
    bool backAsAction_ = false;
};

}  // namespace pf
