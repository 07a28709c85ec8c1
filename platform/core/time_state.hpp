#pragma once
// The engine's clock, written only by the engine's frame.

namespace pf::detail {

struct TimeState {
    double time = 0;
    double delta = 0;
    double fixedTime = 0;
    double levelLoadTime = 0;
    long long frame = 0;
    long long physicsSteps = 0;
    bool inFixed = false;
    static TimeState& Get();
};

}  // namespace pf::detail
