/*
 * Holds the process-wide quit, pause and development flags and tells the engine when quit or pause
 * changes.
 */
#include "platform/core/application.hpp"

#include "platform/core/engine.hpp"

namespace pf {

namespace {
struct AppState {
    bool quit = false;
    bool paused = false;
    bool dev = false;
};
AppState& A() {
    static AppState a;
    return a;
}
}  // namespace

void Application::Quit() {
    if (A().quit) return;
    // Set before the notification, so a component that calls Quit from its hook returns above
    // instead of recursing.
    A().quit = true;
    Engine::Get().NotifyQuit();
}
bool Application::quitRequested() {
    return A().quit;
}

void Application::SetPaused(bool paused) {
    if (A().paused == paused) return;
    A().paused = paused;
    Engine::Get().NotifyPause(paused);
}
bool Application::paused() {
    return A().paused;
}
void Application::SetDevMode(bool on) {
    A().dev = on;
}
bool Application::isDevMode() {
    return A().dev;
}
void Application::ResetState() {
    // The development flag outlives a reset; quit and pause do not.
    bool dev = A().dev;
    A() = AppState{};
    A().dev = dev;
}

}  // namespace pf
