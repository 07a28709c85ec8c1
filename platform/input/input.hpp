#pragma once
// Pointer and key state for one frame. Backends (the SDL window), `sim` and tests queue
// events; the engine's input phase applies them, so the state is the same for the whole
// frame and never comes from the OS behind the engine's back.
//
// Screen positions are pixels of the drawable area, origin bottom left, y up.
#include <vector>

#include "platform/core/math.hpp"

namespace pf {

enum class Key { Escape, Back, W, L, D, M, F11, Enter, Space };

class Input {
  public:
    static void QueuePointerDown(Vector2 screen);
    static void QueuePointerMove(Vector2 screen);
    static void QueuePointerUp(Vector2 screen);
    static void QueueKey(Key key);
    // Mouse-wheel notches, positive away from the user (the view moves up); fractions from
    // trackpads are kept.
    static void QueueWheel(float notches);

    // The primary pointer (left mouse button or first touch); only button 0 exists.
    static bool GetMouseButtonDown(int button = 0);  // pressed in this frame
    static bool GetMouseButton(int button = 0);      // held now
    static bool GetMouseButtonUp(int button = 0);    // released in this frame
    static Vector2 mousePosition();
    static bool GetKeyDown(Key key);
    // Wheel notches turned in this frame (y only; x stays 0).
    static Vector2 mouseScrollDelta();
    // Android back and Escape are the same key to the game.
    static bool backPressed() { return GetKeyDown(Key::Escape) || GetKeyDown(Key::Back); }

    // Applies the queued events; the engine's input phase calls it (Install hooks it up).
    static void ProcessQueued();
    static void Install();
    static void ResetState();
};

}  // namespace pf
