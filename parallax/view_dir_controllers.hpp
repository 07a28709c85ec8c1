#pragma once
// Where the view direction comes from: the gyroscope's attitude, the accelerometer's motion or
// the mouse over the screen. The manager starts, updates, resets and stops them.
#include "platform/core/math.hpp"

namespace Parallax {

using pf::Quaternion;
using pf::Vector2;
using pf::Vector3;

class Parallax_ViewDirController {
  public:
    virtual ~Parallax_ViewDirController() = default;
    Vector2 ViewPosition;

    virtual void Stop() {}
    virtual void Start() { Reset(); }
    virtual void Reset() { ViewPosition = {}; }
    virtual void Update() {}
    virtual const char* Name() const = 0;
};

// Counts still frames: passes once the source has been still for a few frames and for more
// than `delay` seconds since it last moved.
struct StillnessTest {
    int mNumFramesWithNoMovement = 0;
    float mLastMovementTime = 0;
    bool Check(bool still, float delay);
};

class Parallax_ViewDirController_Gyroscope : public Parallax_ViewDirController {
  public:
    bool _AutoCenter = true;
    float _AutoRecenter_MinMovement = 0.05f;
    float _AutoRecenter_Delay = 2;
    float _AutoRecenter_Damping = 0.005f;

    Quaternion mInitialRotation;
    StillnessTest mStill;
    Vector2 lastViewPosition;

    void Start() override;
    void Reset() override;
    void Update() override;
    const char* Name() const override { return "gyroscope"; }
    // The sensor's attitude in the scene's axes.
    static Quaternion ConvertRotation(Quaternion q) { return {q.x, q.y, -q.z, -q.w}; }
};

class Parallax_ViewDirController_Accelerometer : public Parallax_ViewDirController {
  public:
    float _Sensitivity = 0.1f;
    bool _AutoCenter = true;
    float _AutoRecenter_MinMovement = 0.05f;
    float _AutoRecenter_Delay = 2;
    float _AutoRecenter_Damping = 0.005f;

    StillnessTest mStill;
    Vector3 mLastAcceleration;
    Vector2 mLastRotationRate;

    void Start() override;
    void Reset() override;
    void Update() override;
    const char* Name() const override { return "accelerometer"; }
};

class Parallax_ViewDirController_Mouse : public Parallax_ViewDirController {
  public:
    Vector2 _Sensitivity{1, 1};
    void Update() override;
    const char* Name() const override { return "mouse"; }
};

// The rotation that looks along `forward` with `up` as near up as it can be.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

}  // namespace Parallax
