#pragma once
// Motion sensors of the device: the gyroscope's attitude and rotation rate and the
// accelerometer's gravity vector, each with an "is available" flag. The window feeds them from
// SDL's sensor API where the platform has one, `sim` from its `tilt` command, tests directly.
// Desktop machines usually report neither; the mouse flag says whether a pointer is a mouse.
#include <cstdint>

#include "platform/core/math.hpp"

namespace pf {

class Sensors {
  public:
    static bool gyroscopeAvailable();
    static bool accelerometerAvailable();
    // A mouse is present (desktop window, `sim`'s pointer).
    static bool mousePresent();

    // Device attitude (x, y, z, w) as the sensor reports it, and its rotation rate in radians a
    // second about the device's axes.
    static Quaternion attitude();
    static Vector3 rotationRate();
    // Gravity in units of g in device axes: (0, 0, -1) lying flat face up.
    static Vector3 acceleration();

    // The gyroscope only reports while switched on; the interval is a request in seconds.
    static void EnableGyroscope(bool on, float updateInterval = 0);
    static bool gyroscopeEnabled();

    // Feeding. Setting a reading makes that sensor available.
    static void SetGyroscope(Quaternion attitude, Vector3 rotationRate);
    static void SetAccelerometer(Vector3 gravity);
    static void SetGyroscopeAvailable(bool on);
    static void SetAccelerometerAvailable(bool on);
    static void SetMousePresent(bool on);

    // Bumped whenever a sensor appears or goes, so that users can choose again.
    static uint64_t devicesVersion();
    static void ResetState();
};

}  // namespace pf
