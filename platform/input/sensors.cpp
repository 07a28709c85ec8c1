/*
 * Holds the latest sensor readings and which devices are present, as pushed in through the
 * setters. Presence changes go through SetFlag, which advances a version that users can compare
 * with the one they last saw to notice that devices came or went.
 */
#include "platform/input/sensors.hpp"

namespace pf {

namespace {
struct State {
    bool gyro = false, accel = false, mouse = false;
    bool gyroOn = false;
    float interval = 0;
    Quaternion attitude;
    Vector3 rate;
    // Reported until the first accelerometer reading arrives, so callers get a unit vector and not
    // zero.
    Vector3 gravity{0, 0, -1};
    uint64_t version = 0;
};
State& S() {
    static State s;
    return s;
}
void SetFlag(bool& flag, bool on) {
    // Only a real change counts, so a stream of readings bumps the version once, at the first.
    if (flag == on) return;
    flag = on;
    ++S().version;
}
}  // namespace

bool Sensors::gyroscopeAvailable() {
    return S().gyro;
}
bool Sensors::accelerometerAvailable() {
    return S().accel;
}
bool Sensors::mousePresent() {
    return S().mouse;
}
Quaternion Sensors::attitude() {
    return S().attitude;
}
Vector3 Sensors::rotationRate() {
    return S().rate;
}
Vector3 Sensors::acceleration() {
    return S().gravity;
}
void Sensors::EnableGyroscope(bool on, float updateInterval) {
    S().gyroOn = on;
    if (updateInterval > 0) S().interval = updateInterval;
}
bool Sensors::gyroscopeEnabled() {
    return S().gyroOn;
}
void Sensors::SetGyroscope(Quaternion attitude, Vector3 rotationRate) {
    S().attitude = attitude.normalized();
    S().rate = rotationRate;
    // A reading itself proves the device present, even after SetGyroscopeAvailable(false).
    SetFlag(S().gyro, true);
}
void Sensors::SetAccelerometer(Vector3 gravity) {
    S().gravity = gravity;
    SetFlag(S().accel, true);
}
void Sensors::SetGyroscopeAvailable(bool on) {
    SetFlag(S().gyro, on);
}
void Sensors::SetAccelerometerAvailable(bool on) {
    SetFlag(S().accel, on);
}
void Sensors::SetMousePresent(bool on) {
    SetFlag(S().mouse, on);
}
uint64_t Sensors::devicesVersion() {
    return S().version;
}
void Sensors::ResetState() {
    // The version keeps counting so that a user that saw the old devices chooses again.
    uint64_t v = S().version + 1;
    S() = State{};
    S().version = v;
}

}  // namespace pf
