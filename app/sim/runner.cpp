/*
 * Plays a parsed script against the running game, one command after another, and stops at the
 * first that fails. It reaches the game through the hooks in pf::sim, feeds it by queueing pointer
 * and key events or setting sensor values, and moves time on in fixed frames of 1/60 s. Commands
 * that wait test a condition between frames up to a limit, and expectations are checked against a
 * JSON snapshot. The game must have been started beforehand. The result is 0 when every command
 * went through and 1 otherwise, with the reason on stderr.
 */
#include "app/sim/runner.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iostream>

#include "platform/adsdk/local_networks.hpp"
#include "platform/core/application.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sensors.hpp"
#include "platform/sim/sim_hooks.hpp"

namespace popfield::sim {

namespace {
using pf::sim::Json;
constexpr double kFrame = 1.0 / 60.0;
// Seconds, or 3600 frames. Used by the waiting commands when the script names no limit, and by the
// shooting commands throughout.
constexpr double kDefaultLimit = 60.0;

// Digits only, and few enough that no index overflows: "99999999999999999999" is no element.
bool ArrayIndex(const std::string& part, size_t* out) {
    // Nine digits reach at most 999999999, which fits even a 32-bit unsigned long. The empty part
    // in a path like "a..b" is refused as well.
    if (part.empty() || part.size() > 9 ||
        part.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *out = static_cast<size_t>(std::strtoul(part.c_str(), nullptr, 10));
    return true;
}

// Each command reports through a bool: false means that Fail has already printed the reason, so
// callers just pass it up.
class Runner {
  public:
    int Run(const std::vector<Command>& script) {
        auto& h = pf::sim::GetHooks();
        // An empty text, or no hook at all, means no error. It is asked once before the first
        // command, to catch a fault left by the start, and again after each command that
        // succeeded.
        auto fatal = [&]() -> bool {
            std::string why = h.fatalError ? h.fatalError() : "";
            if (!why.empty()) std::fprintf(stderr, "sim: %s\n", why.c_str());
            return !why.empty();
        };
        if (fatal()) return 1;
        for (const Command& c : script) {
            // Must be set before Execute, because Fail reads the line number and text through it.
            cmd_ = &c;
            if (!Execute(c)) return 1;
            if (fatal()) return 1;
        }
        return 0;
    }

  private:
    // Returns false so that a command can print its reason and end in one statement.
    bool Fail(const std::string& why) {
        std::fprintf(stderr, "sim: line %d: %s: %s\n", cmd_->line, ShownText(cmd_->text).c_str(),
                     ShownText(why, 1000).c_str());
        return false;
    }

    // Quit and pause are tested afresh for each frame, since a frame may itself cause either. Once
    // the app has quit, the remaining frames are dropped and a plain wait still succeeds.
    void Tick(long long n) {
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

    // Rounds to the nearest frame: 0.5 s is 30 frames and 0.01 s is one. Cutting off instead could
    // lose a frame when the division lands just below a whole number.
    static long long FramesFor(double seconds) { return std::llround(seconds / kFrame); }

    // Runs frames until `done` holds, at most `limit` seconds; false (with a message) if it never
    // did.
    bool RunUntil(const std::function<bool()>& done, double limit,
                  const std::function<std::string()>& why) {
        // Tests before every frame and once more after the last, so a limit of 1 s means 60 frames
        // and up to 61 tests. A condition that already holds runs no frame. The message comes from
        // a function so that it describes the state at the time of failure.
        long long max = FramesFor(limit);
        for (long long i = 0; i <= max; ++i) {
            if (done()) return true;
            if (i < max) Tick(1);
        }
        return Fail(why());
    }

    // Takes a and b as a point in the world at z = 0 and lets the camera turn it into a screen
    // position. The frame after queueing lets the game see this event before the next command adds
    // another.
    bool PointerAt(const Command& c, void (*queue)(pf::Vector2)) {
        auto& h = pf::sim::GetHooks();
        std::optional<pf::Vector2> screen;
        if (h.worldToScreen)
            screen =
                h.worldToScreen(pf::Vector3(static_cast<float>(c.a), static_cast<float>(c.b), 0));
        if (!screen) return Fail("there is no camera to aim with");
        pf::Sensors::SetMousePresent(true);  // the pointer commands are a mouse
        queue(*screen);
        Tick(1);
        return true;
    }

    bool Ready(double limit) {
        auto& h = pf::sim::GetHooks();
        if (!h.canLaunch) return Fail("nothing to launch in this scene");
        // The state tells a level that ended (no more shots) from a launcher that is stuck.
        return RunUntil(h.canLaunch, limit, [&] {
            return "the launcher was not ready within " + Seconds(limit) + " (state is " +
                   (h.gameState ? h.gameState().value_or("none") : std::string("none")) + ")";
        });
    }

    bool Shoot(double x, double y, double limit) {
        if (!Ready(limit)) return false;
        // A copy, because the script is const and a cell shot has column-like indices in a and b,
        // not a world point. Only the aim is replaced.
        Command at = *cmd_;
        at.a = x;
        at.b = y;
        // Press and release each get a frame of their own, and a failed press skips the release.
        return PointerAt(at, pf::Input::QueuePointerDown) &&
               PointerAt(at, pf::Input::QueuePointerUp);
    }

    // The device turned x degrees to the right (about its long axis) and y degrees toward the
    // player (about its short axis), from lying flat: the gyroscope's attitude and the
    // accelerometer's gravity, both reported from then on.
    static void Tilt(float x, float y) {
        const pf::Quaternion view = pf::Quaternion::Euler(-y, x, 0);
        // The sensor's axes are the scene's with z and w turned round.
        pf::Sensors::SetGyroscope({view.x, view.y, -view.z, -view.w}, {});
        // A tilt of x = 30 gives sx = 0.5 and a z of about -0.87, while lying flat gives (0, 0,
        // -1). With x and y both 60 the squares add up to 1.5, so the max holds the root's
        // argument at 0 and avoids a NaN.
        const float sx = std::sin(x * pf::Mathf::Deg2Rad), sy = std::sin(y * pf::Mathf::Deg2Rad);
        pf::Sensors::SetAccelerometer(
            {sx, sy, -std::sqrt(std::max(0.0f, 1.0f - sx * sx - sy * sy))});
    }

    static std::string Seconds(double s) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%g s", s);
        return buf;
    }

    // Follows a dotted path such as "a.2.b" into the snapshot, then compares what it finds with
    // the script's value.
    bool Expect(const Command& c) {
        Json snap = pf::sim::Snapshot();
        // Points into snap, which has to outlive the walk and the comparison.
        const Json* cur = &snap;
        std::string path = c.word;
        size_t start = 0;
        // The equal sign lets a trailing dot yield one last empty part, which is then looked up
        // like any other instead of being ignored.
        while (start <= path.size()) {
            size_t dot = path.find('.', start);
            std::string part =
                path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            if (cur->is_object() && cur->contains(part)) {
                cur = &(*cur)[part];
            } else if (size_t index;
                       cur->is_array() && ArrayIndex(part, &index) && index < cur->size()) {
                cur = &(*cur)[index];
            } else {
                return Fail("the snapshot has no field '" + path + "'");
            }
            if (dot == std::string::npos) break;
            start = dot + 1;
        }
        // Parsing as JSON first makes 3 a number and true a boolean. With exceptions off, text
        // that is not JSON comes back as discarded.
        Json want = Json::parse(c.value, nullptr, false);
        if (want.is_discarded()) want = c.value;  // a bare word is a string
        const Json& got = *cur;
        bool ok;
        if (got.is_number() && want.is_number()) {
            double g = got.get<double>(), w = want.get<double>();
            // Allows for rounding, so 0.1 + 0.2 equals 0.3 here. The tolerance widens <= and >=
            // too, while < and > compare exactly.
            const double eps = 1e-6;
            if (c.cmp == "==")
                ok = std::fabs(g - w) <= eps;
            else if (c.cmp == "!=")
                ok = std::fabs(g - w) > eps;
            else if (c.cmp == "<")
                ok = g < w;
            else if (c.cmp == "<=")
                ok = g <= w + eps;
            else if (c.cmp == ">")
                ok = g > w;
            else
                ok = g >= w - eps;
        } else if (c.cmp == "==" || c.cmp == "!=") {
            // For != the right side is false, so the check passes when the two values differ.
            // Values of different types simply count as unequal.
            ok = (got == want) == (c.cmp == "==");
        } else {
            return Fail("'" + c.cmp + "' compares numbers, but " + path + " is " + got.dump());
        }
        if (!ok) return Fail("expectation failed: " + path + " is " + got.dump());
        return true;
    }

    bool Execute(const Command& c) {
        auto& h = pf::sim::GetHooks();
        // Meaningful only for commands whose a is a time limit. For a shot a is a coordinate,
        // which is why the shooting cases pass kDefaultLimit themselves.
        double limit = c.hasA ? c.a : kDefaultLimit;
        switch (c.op) {
            case Op::Wait:
                Tick(FramesFor(c.a));
                return true;
            case Op::Frames:
                Tick(static_cast<long long>(c.a));
                return true;
            case Op::Until: {
                if (!h.gameState || !h.gameState())
                    return Fail("there is no game state in this scene");
                // A misspelt state fails at once instead of after the whole limit. With no list of
                // names the check is skipped.
                if (!h.gameStateNames.empty()) {
                    bool known = false;
                    for (auto& n : h.gameStateNames) known |= n == c.word;
                    if (!known) return Fail("unknown game state '" + c.word + "'");
                }
                // The state is read with a fallback because it may disappear while frames run, for
                // instance when the scene changes.
                return RunUntil([&] { return h.gameState().value_or("") == c.word; }, limit,
                                [&] {
                                    return "state " + c.word + " not reached within " +
                                           Seconds(limit) + " (state is " +
                                           h.gameState().value_or("none") + ")";
                                });
            }
            case Op::Ready:
                return Ready(limit);
            case Op::Press:
                return PointerAt(c, pf::Input::QueuePointerDown);
            case Op::Drag:
                return PointerAt(c, pf::Input::QueuePointerMove);
            case Op::Release:
                return PointerAt(c, pf::Input::QueuePointerUp);
            case Op::Shoot:
                return Shoot(c.a, c.b, kDefaultLimit);
            case Op::ShootCell: {
                if (!h.cellPosition) return Fail("there is no field in this scene");
                // Waiting may run frames, so the cell's position is asked for only afterwards and
                // is current when the shot is aimed.
                if (!Ready(kDefaultLimit)) return false;
                auto p = h.cellPosition(static_cast<int>(c.a), static_cast<int>(c.b));
                if (!p) return Fail("there is no such cell");
                return Shoot(p->x, p->y, kDefaultLimit);
            }
            case Op::Settle:
                if (!h.settled) return Fail("there is no field in this scene");
                return RunUntil(h.settled, limit, [&] {
                    return "the field did not settle within " + Seconds(limit);
                });
            case Op::Tap: {
                if (!h.tap) return Fail("there is nothing to tap in this scene");
                // The hook answers with an error text, empty on success. No frame is run here,
                // unlike after a key.
                std::string err = h.tap(c.word);
                if (!err.empty()) return Fail(err);
                return true;
            }
            case Op::Key: {
                bool devKey = c.word != "escape" && c.word != "back";
                if (devKey && !pf::Application::isDevMode())
                    return Fail("key " + c.word + " needs --dev");
                // Any word not named here becomes M, so a new key needs its own branch.
                pf::Key k = c.word == "escape" ? pf::Key::Escape
                            : c.word == "back" ? pf::Key::Back
                            : c.word == "w"    ? pf::Key::W
                            : c.word == "l"    ? pf::Key::L
                            : c.word == "d"    ? pf::Key::D
                                               : pf::Key::M;
                pf::Input::QueueKey(k);
                Tick(1);
                return true;
            }
            case Op::Pause:
                pf::Application::SetPaused(true);
                return true;
            case Op::Resume:
                pf::Application::SetPaused(false);
                return true;
            case Op::Away: {
                // Remembered so that an app the script had already paused stays paused afterwards.
                bool wasPaused = pf::Application::paused();
                pf::Application::SetPaused(true);
                // Jumps the clock in one step: an hour away costs no frames, where waiting an hour
                // would take 216000.
                pf::DeviceClock::Advance(c.a);
                if (!wasPaused) pf::Application::SetPaused(false);
                return true;
            }
            case Op::Crash:
                // A killed process loses whatever stdio still holds in its buffer, so earlier
                // output is pushed out first.
                std::fflush(stdout);
                // As a kill would: no clean-up, no saving.
#ifdef __EMSCRIPTEN__
                // wasm has no signals of its own: under node the process kills itself.
                // (JavaScript inside: no operators clang-format would split.)
                EM_ASM({
                    if (typeof process == 'object') process.kill(process.pid, 'SIGKILL');
                });
#endif
                std::raise(SIGKILL);
                return false;
            case Op::Screenshot: {
                if (!h.screenshot) return Fail("this build cannot draw");
                std::string err = h.screenshot(c.word);
                if (!err.empty()) return Fail(err);
                return true;
            }
            case Op::Dump:
                // std::endl flushes, so a program reading the output sees each snapshot as soon as
                // it is taken.
                std::cout << pf::sim::Snapshot().dump() << std::endl;
                return true;
            case Op::Expect:
                return Expect(c);
            case Op::AdClose:
                // The close (or skip) button of the ad on screen, then one frame.
                if (!pf::adsdk::LocalNetworks::Get().CloseShown())
                    return Fail("no ad is on screen");
                Tick(1);
                return true;
            case Op::AdEvent:
                pf::adsdk::LocalNetworks::Get().DeliverMessage(c.word);
                Tick(1);
                return true;
            case Op::Tilt:
                // The sensors appear lying flat, so the first tilt is measured from there.
                if (!pf::Sensors::gyroscopeAvailable()) {
                    Tilt(0, 0);
                    Tick(1);
                }
                // The angles are measured from lying flat, not from the last tilt: 10 followed by
                // 20 ends at 20.
                Tilt(static_cast<float>(c.a), static_cast<float>(c.b));
                Tick(1);
                return true;
        }
        // Every case above returns, so this is reached only by an op without a case.
        return Fail("unhandled command");
    }

    // Borrowed from the caller's script, and null until Run takes the first command.
    const Command* cmd_ = nullptr;
};
}  // namespace

// The runner keeps nothing of the game itself, so another script run before StopGame would carry
// on from where this one left it.
int RunScript(const std::vector<Command>& script) {
    Runner r;
    return r.Run(script);
}

}  // namespace popfield::sim
