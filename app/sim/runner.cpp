#include "app/sim/runner.hpp"

#include <cmath>
#include <cstdio>

#include "app/sim/commands.hpp"
#include "platform/core/application.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sensors.hpp"
#include "platform/sim/sim_hooks.hpp"

namespace popfield::sim {

namespace {
constexpr double kFrame = 1.0 / 60.0;
}  // namespace

int Runner::Run(const std::vector<Command>& script) {
    auto& h = pf::sim::GetHooks();
    auto fatal = [&]() -> bool {
        std::string why = h.fatalError ? h.fatalError() : "";
        if (!why.empty()) std::fprintf(stderr, "sim: %s\n", why.c_str());
        return !why.empty();
    };
    if (fatal()) return 1;
    for (const Command& c : script) {
        cmd_ = &c;
        if (!(c.def && c.def->run ? c.def->run(*this, c) : Fail("unhandled command"))) return 1;
        if (fatal()) return 1;
    }
    return 0;
}

bool Runner::Fail(const std::string& why) {
    std::fprintf(stderr, "sim: line %d: %s: %s\n", cmd_->line, ShownText(cmd_->text).c_str(),
                 ShownText(why, 1000).c_str());
    return false;
}

void Runner::Tick(long long n) {
    for (long long i = 0; i < n; ++i) {
        if (pf::Application::quitRequested()) return;  // a closed app runs no frames
        if (pf::Application::paused()) {
            // A backgrounded app runs no frames; only the device clock moves on.
            pf::DeviceClock::Advance(kFrame);
            continue;
        }
        pf::Engine::Get().Tick(kFrame);
    }
}

long long Runner::FramesFor(double seconds) {
    return std::llround(seconds / kFrame);
}

std::string Runner::Seconds(double s) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

bool Runner::RunUntil(const std::function<bool()>& done, double limit,
                      const std::function<std::string()>& why) {
    long long max = FramesFor(limit);
    for (long long i = 0; i <= max; ++i) {
        if (done()) return true;
        if (i < max) Tick(1);
    }
    return Fail(why());
}

bool Runner::PointerAt(double x, double y, void (*queue)(pf::Vector2)) {
    auto& h = pf::sim::GetHooks();
    std::optional<pf::Vector2> screen;
    if (h.worldToScreen)
        screen = h.worldToScreen(pf::Vector3(static_cast<float>(x), static_cast<float>(y), 0));
    if (!screen) return Fail("there is no camera to aim with");
    pf::Sensors::SetMousePresent(true);  // the pointer commands are a mouse
    queue(*screen);
    Tick(1);
    return true;
}

bool Runner::Ready(double limit) {
    auto& h = pf::sim::GetHooks();
    if (!h.canLaunch) return Fail("nothing to launch in this scene");
    // The state tells a level that ended (no more shots) from a launcher that is stuck.
    return RunUntil(h.canLaunch, limit, [&] {
        return "the launcher was not ready within " + Seconds(limit) + " (state is " +
               (h.gameState ? h.gameState().value_or("none") : std::string("none")) + ")";
    });
}

bool Runner::Shoot(double x, double y, double limit) {
    if (!Ready(limit)) return false;
    return PointerAt(x, y, pf::Input::QueuePointerDown) &&
           PointerAt(x, y, pf::Input::QueuePointerUp);
}

// The runner keeps nothing of the game itself, so another script run before StopGame would carry
// on from where this one left it.
int RunScript(const std::vector<Command>& script) {
    Runner r;
    return r.Run(script);
}

}  // namespace popfield::sim
