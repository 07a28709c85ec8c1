#pragma once
// Game time. Inside a physics step deltaTime() is the fixed step and time() the physics time.

namespace pf {

class Time {
public:
    static constexpr double kFixedStep = 0.02;
    static double time();               // seconds of game time since the engine started
    static float deltaTime();           // this frame's time (the fixed step inside FixedUpdate)
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static double timeSinceLevelLoad(); // seconds since the active scene was loaded
    static long long frameCount();      // frames begun so far; the first frame is 1
    static long long physicsStepCount();
    static bool inFixedStep();
};

}  // namespace pf
