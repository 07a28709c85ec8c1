#pragma once
// Game time. Inside a physics step deltaTime() is the fixed step and time() the physics time.

namespace pf {

class Time {
  public:
    static constexpr double kFixedStep = 0.02;
    // Game time is a sum of frame times; a timer due "at" t counts as due within this much,
    // so a 0.5 s wait over thirty 1/60 s frames ends in the thirtieth and not a frame late.
    static constexpr double kDueEpsilon = 1e-7;
    static bool IsDue(double now, double at) { return now + kDueEpsilon >= at; }
    static double time();      // seconds of game time since the engine started
    static float deltaTime();  // this frame's time (the fixed step inside FixedUpdate)
    static float fixedDeltaTime() { return static_cast<float>(kFixedStep); }
    static double timeSinceLevelLoad();  // seconds since the active scene was loaded
    static long long frameCount();       // frames begun so far; the first frame is 1
    static long long physicsStepCount();
    static bool inFixedStep();
};

}  // namespace pf
