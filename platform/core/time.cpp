/*
 * Answers clock queries from one shared TimeState, so callers see the same values until the
 * engine's frame writes it again.
 */
#include "platform/core/time.hpp"

#include "platform/core/time_state.hpp"

namespace pf {

detail::TimeState& detail::TimeState::Get() {
    static TimeState s;
    return s;
}

double Time::time() {
    auto& s = detail::TimeState::Get();
    return s.inFixed ? s.fixedTime : s.time;
}
float Time::deltaTime() {
    auto& s = detail::TimeState::Get();
    return static_cast<float>(s.inFixed ? kFixedStep : s.delta);
}
double Time::timeSinceLevelLoad() {
    // Built on time(), so within a physics step the load time is subtracted from fixedTime.
    return time() - detail::TimeState::Get().levelLoadTime;
}
long long Time::frameCount() {
    return detail::TimeState::Get().frame;
}
long long Time::physicsStepCount() {
    return detail::TimeState::Get().physicsSteps;
}
bool Time::inFixedStep() {
    return detail::TimeState::Get().inFixed;
}

}  // namespace pf
