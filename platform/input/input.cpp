/*
 * Turns queued pointer, key and wheel events into state that stays fixed for a frame. The Queue
 * calls only append; ProcessQueued clears the one-frame values, then replays the queue in arrival
 * order. The held flag and the pointer position carry over from frame to frame.
 */
#include "platform/input/input.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace pf {

namespace {
struct Event {
    enum Kind { Down, Move, Up, KeyPress, Wheel } kind;
    Vector2 pos;
    // Read only for KeyPress; the other kinds fill it with Escape as a placeholder.
    Key key;
    float wheel = 0;
};
struct State {
    std::vector<Event> queue;
    std::vector<Key> keysThisFrame;
    bool held = false, down = false, up = false;
    Vector2 pos;
    float wheel = 0;  // notches in this frame
    bool installed = false;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void Input::QueuePointerDown(Vector2 p) {
    S().queue.push_back({Event::Down, p, Key::Escape});
}
void Input::QueuePointerMove(Vector2 p) {
    S().queue.push_back({Event::Move, p, Key::Escape});
}
void Input::QueuePointerUp(Vector2 p) {
    S().queue.push_back({Event::Up, p, Key::Escape});
}
void Input::QueueKey(Key k) {
    S().queue.push_back({Event::KeyPress, {}, k});
}
void Input::QueueWheel(float notches) {
    S().queue.push_back({Event::Wheel, {}, Key::Escape, notches});
}

bool Input::GetMouseButtonDown(int b) {
    return b == 0 && S().down;
}
bool Input::GetMouseButton(int b) {
    return b == 0 && S().held;
}
bool Input::GetMouseButtonUp(int b) {
    return b == 0 && S().up;
}
Vector2 Input::mousePosition() {
    return S().pos;
}
Vector2 Input::mouseScrollDelta() {
    return {0, S().wheel};
}
bool Input::GetKeyDown(Key k) {
    auto& v = S().keysThisFrame;
    return std::find(v.begin(), v.end(), k) != v.end();
}

void Input::ProcessQueued() {
    auto& s = S();
    s.down = s.up = false;
    s.keysThisFrame.clear();
    s.wheel = 0;
    for (const Event& e : s.queue) {
        switch (e.kind) {
            case Event::Down:
                // A press and release queued for the same frame leave down and up both true and
                // held false, so a quick tap still registers.
                s.down = true;
                s.held = true;
                s.pos = e.pos;
                break;
            case Event::Move:
                s.pos = e.pos;
                break;
            case Event::Up:
                // A release with no press before it moves the pointer but reports no button-up.
                if (s.held) s.up = true;
                s.held = false;
                s.pos = e.pos;
                break;
            case Event::KeyPress:
                s.keysThisFrame.push_back(e.key);
                break;
            case Event::Wheel:
                // Events add up: 0.5 and 1 in one frame read as 1.5.
                s.wheel += e.wheel;
                break;
        }
    }
    s.queue.clear();
}

void Input::Install() {
    // A second input hook would run ProcessQueued again on an empty queue and wipe the frame's
    // presses before game code reads them.
    if (S().installed) return;
    S().installed = true;
    Engine::Get().AddHook(EnginePhase::Input, [] { ProcessQueued(); });
    Engine::Get().AddHook(EnginePhase::Reset, [] { ResetState(); });
}

void Input::ResetState() {
    // The flag outlives the reset, so a later Install does not add the hooks twice.
    bool installed = S().installed;
    S() = State{};
    S().installed = installed;
}

}  // namespace pf
