/*
 * Turns SDL events into queued input, sensor readings and pause or quit calls, and returns the
 * action that is left for the window. The first event handled also opens the motion sensors. Mouse
 * and touch feed one pointer, with finger_ and mouseDown_ deciding whether a new touch may become
 * it. Pointer positions depend on the sizes from SetSizes, which must be called again when the
 * window changes.
 */
#include "platform/window/sdl_events.hpp"

#include <SDL.h>

#include "platform/core/application.hpp"
#include "platform/core/math.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sensors.hpp"

namespace pf {

void SdlEventTranslator::SetSizes(int ww, int wh, int dw, int dh) {
    // At least 1, because Handle divides by the window size to scale mouse positions.
    winW_ = ww > 0 ? ww : 1;
    winH_ = wh > 0 ? wh : 1;
    drawW_ = dw > 0 ? dw : 1;
    drawH_ = dh > 0 ? dh : 1;
}

void SdlEventTranslator::OpenSensors() {
    // Set before anything can fail, so a device without sensors is not probed again on every
    // event.
    sensorsOpened_ = true;
#if !defined(__ANDROID__) && !defined(__IPHONEOS__)
    // Comes before the early return below, so it holds even when the sensor subsystem does not
    // start.
    Sensors::SetMousePresent(true);
#endif
    if (SDL_WasInit(SDL_INIT_SENSOR) == 0 && SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        const SDL_SensorType type = SDL_SensorGetDeviceType(i);
        if (type != SDL_SENSOR_ACCEL && type != SDL_SENSOR_GYRO) continue;
        if (!SDL_SensorOpen(i)) continue;
        // Reached only once the sensor is open, so one that is listed but cannot be opened is not
        // reported as available.
        if (type == SDL_SENSOR_ACCEL)
            Sensors::SetAccelerometerAvailable(true);
        else
            Sensors::SetGyroscopeAvailable(true);
    }
}

void SdlEventTranslator::HandleSensor(const SDL_Event& e) {
    SDL_Sensor* sensor = SDL_SensorFromInstanceID(e.sensor.which);
    if (!sensor) return;
    const float* d = e.sensor.data;
    // Handled apart from the gyroscope: an acceleration needs no earlier reading, while the
    // attitude builds on the last one.
    if (SDL_SensorGetType(sensor) == SDL_SENSOR_ACCEL) {
        // m/s^2 with gravity -> units of g.
        Sensors::SetAccelerometer(Vector3{d[0], d[1], d[2]} / SDL_STANDARD_GRAVITY);
        return;
    }
    if (SDL_SensorGetType(sensor) != SDL_SENSOR_GYRO) return;
    // SDL gives the rate only: the attitude is its integral over time.
    const double now = SDL_GetTicks() / 1000.0;
    // The first reading has no earlier time to measure from, so it sets the rate and leaves the
    // attitude as it was.
    const float dt = gyroStamp_ < 0 ? 0.0f : static_cast<float>(now - gyroStamp_);
    gyroStamp_ = now;
    const Vector3 rate{d[0], d[1], d[2]};
    Quaternion q = Sensors::attitude();
    // The rate is in radians per second: 1 rad/s over 0.02 s turns by about 1.15 degrees.
    const float angle = rate.magnitude() * dt * Mathf::Rad2Deg;
    // Multiplied on the right because the gyroscope measures about the device's own axes. A zero
    // angle is skipped, as a zero rate has no axis to turn about.
    if (angle > 0) q = q * Quaternion::AngleAxis(angle, rate.normalized());
    Sensors::SetGyroscope(q, rate);
}

SdlEventTranslator::Action SdlEventTranslator::Handle(const SDL_Event& e) {
    if (!sensorsOpened_) OpenSensors();
    // Window points -> drawable pixels, y up.
    auto mouse = [this](int x, int y) {
        // The half aims at the middle of a window point. With a window of 720x1280 and a drawable
        // of 1440x2560, the point (10, 0) becomes (21, 2559).
        float sx = static_cast<float>(drawW_) / winW_, sy = static_cast<float>(drawH_) / winH_;
        return Vector2{(x + 0.5f) * sx, drawH_ - (y + 0.5f) * sy};
    };
    // SDL gives touches as fractions of the window from 0 to 1, so they scale by the drawable size
    // alone.
    auto finger = [this](float x, float y) { return Vector2{x * drawW_, (1.0f - y) * drawH_}; };

    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            return Action::None;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::SetPaused(true);
            return Action::None;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::SetPaused(false);
            return Action::None;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    Application::Quit();
                    return Action::None;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Application::SetPaused(true);
                    return Action::None;
                case SDL_WINDOWEVENT_RESTORED:
                    Application::SetPaused(false);
                    // The sizes are read again here too, since they may have changed while the
                    // window was minimised.
                    return Action::Resized;
                // SDL can send both for one change; the window then just reads its sizes twice.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    return Action::Resized;
                default:
                    return Action::None;
            }
        // Touches also arrive as synthesised mouse events; those are skipped so a tap counts once.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Action::None;
            // While this is set, a new touch does not become the pointer.
            mouseDown_ = true;
            Input::QueuePointerDown(mouse(e.button.x, e.button.y));
            return Action::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                return Action::None;
            mouseDown_ = false;
            Input::QueuePointerUp(mouse(e.button.x, e.button.y));
            return Action::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return Action::None;
            Input::QueuePointerMove(mouse(e.motion.x, e.motion.y));
            return Action::None;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return Action::None;
#if SDL_VERSION_ATLEAST(2, 0, 18)
            float y = e.wheel.preciseY;  // trackpads send fractions of a notch
#else
            float y = static_cast<float>(e.wheel.y);
#endif
            // With natural scrolling SDL reports the wheel reversed; the sign is turned back so
            // one direction means the same everywhere.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y != 0) Input::QueueWheel(y);
            return Action::None;
        }
        case SDL_SENSORUPDATE:
            HandleSensor(e);
            return Action::None;
        case SDL_FINGERDOWN:
            // One pointer at a time: a second finger, or a touch while the left button is held, is
            // ignored for its whole stroke, as its id never gets into finger_.
            if (finger_ >= 0 || mouseDown_) return Action::None;
            finger_ = static_cast<long long>(e.tfinger.fingerId);
            Input::QueuePointerDown(finger(e.tfinger.x, e.tfinger.y));
            return Action::None;
        case SDL_FINGERMOTION:
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return Action::None;
            Input::QueuePointerMove(finger(e.tfinger.x, e.tfinger.y));
            return Action::None;
        case SDL_FINGERUP:
            if (static_cast<long long>(e.tfinger.fingerId) != finger_) return Action::None;
            // Frees the pointer for the next finger that comes down. One already resting on the
            // screen does not take over, because only a new touch sets finger_.
            finger_ = -1;
            Input::QueuePointerUp(finger(e.tfinger.x, e.tfinger.y));
            return Action::None;
        case SDL_KEYDOWN: {
            // A held key counts once, so holding F11 does not flip full screen back and forth.
            if (e.key.repeat) return Action::None;
            const SDL_Keycode k = e.key.keysym.sym;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            switch (k) {
                case SDLK_ESCAPE:
                    // Returned without queuing the key, so the game does not react to the same
                    // press as the window.
                    if (backAsAction_) return Action::Back;
                    Input::QueueKey(Key::Escape);
                    break;
                case SDLK_AC_BACK:
                    if (backAsAction_) return Action::Back;
                    Input::QueueKey(Key::Back);
                    break;
                case SDLK_w:
                    Input::QueueKey(Key::W);
                    break;
                case SDLK_l:
                    Input::QueueKey(Key::L);
                    break;
                case SDLK_d:
                    Input::QueueKey(Key::D);
                    break;
                case SDLK_m:
                    Input::QueueKey(Key::M);
                    break;
                case SDLK_SPACE:
                    Input::QueueKey(Key::Space);
                    break;
                case SDLK_F11:
                    // Unlike Alt+Enter below, F11 both reaches the game and switches full screen.
                    Input::QueueKey(Key::F11);
                    return Action::ToggleFullscreen;
                case SDLK_RETURN:
                case SDLK_KP_ENTER:
                    // Leaves before Enter is queued, so the shortcut does not also confirm
                    // something in the game.
                    if (alt) return Action::ToggleFullscreen;
                    Input::QueueKey(Key::Enter);
                    break;
                default:
                    break;
            }
            return Action::None;
        }
        default:
            return Action::None;
    }
}

}  // namespace pf
