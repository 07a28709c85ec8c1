// The `sim` commands: what each one does, then the table of their names, arguments and help.
#include "app/sim/commands.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "app/sim/runner.hpp"
#include "platform/adsdk/local_networks.hpp"
#include "platform/core/application.hpp"
#include "platform/core/clock.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sensors.hpp"
#include "platform/sim/sim_hooks.hpp"

namespace popfield::sim {

namespace {
using pf::sim::Json;
using Kind = ArgDef::Kind;
using Slot = ArgDef::Slot;

double Limit(const Command& c) {
    return c.hasA ? c.a : kDefaultLimit;
}

// ---- the executors ---------------------------------------------------------------------------
bool Wait(Runner& r, const Command& c) {
    r.Tick(Runner::FramesFor(c.a));
    return true;
}

bool Frames(Runner& r, const Command& c) {
    r.Tick(static_cast<long long>(c.a));
    return true;
}

bool Until(Runner& r, const Command& c) {
    auto& h = pf::sim::GetHooks();
    if (!h.gameState || !h.gameState()) return r.Fail("there is no game state in this scene");
    if (!h.gameStateNames.empty()) {
        bool known = false;
        for (auto& n : h.gameStateNames) known |= n == c.word;
        if (!known) return r.Fail("unknown game state '" + c.word + "'");
    }
    const double limit = Limit(c);
    return r.RunUntil([&] { return h.gameState().value_or("") == c.word; }, limit,
                      [&] {
                          return "state " + c.word + " not reached within " +
                                 Runner::Seconds(limit) + " (state is " +
                                 h.gameState().value_or("none") + ")";
                      });
}

bool Ready(Runner& r, const Command& c) {
    return r.Ready(Limit(c));
}

bool Press(Runner& r, const Command& c) {
    return r.PointerAt(c.a, c.b, pf::Input::QueuePointerDown);
}

bool Drag(Runner& r, const Command& c) {
    return r.PointerAt(c.a, c.b, pf::Input::QueuePointerMove);
}

bool Release(Runner& r, const Command& c) {
    return r.PointerAt(c.a, c.b, pf::Input::QueuePointerUp);
}

bool Shoot(Runner& r, const Command& c) {
    return r.Shoot(c.a, c.b, kDefaultLimit);
}

bool ShootCell(Runner& r, const Command& c) {
    auto& h = pf::sim::GetHooks();
    if (!h.cellPosition) return r.Fail("there is no field in this scene");
    if (!r.Ready(kDefaultLimit)) return false;
    auto p = h.cellPosition(static_cast<int>(c.a), static_cast<int>(c.b));
    if (!p) return r.Fail("there is no such cell");
    return r.Shoot(p->x, p->y, kDefaultLimit);
}

bool Settle(Runner& r, const Command& c) {
    auto& h = pf::sim::GetHooks();
    if (!h.settled) return r.Fail("there is no field in this scene");
    const double limit = Limit(c);
    return r.RunUntil(h.settled, limit,
                      [&] { return "the field did not settle within " + Runner::Seconds(limit); });
}

bool Tap(Runner& r, const Command& c) {
    auto& h = pf::sim::GetHooks();
    if (!h.tap) return r.Fail("there is nothing to tap in this scene");
    std::string err = h.tap(c.word);
    if (!err.empty()) return r.Fail(err);
    return true;
}

struct KeyName {
    const char* name;
    pf::Key key;
    bool dev;  // a development key: only with --dev
};
const KeyName kKeys[] = {
    {"escape", pf::Key::Escape, false},
    {"back", pf::Key::Back, false},
    {"w", pf::Key::W, true},
    {"l", pf::Key::L, true},
    {"d", pf::Key::D, true},
    {"m", pf::Key::M, true},
};

std::vector<std::string> KeyNames() {
    std::vector<std::string> names;
    for (const KeyName& k : kKeys) names.emplace_back(k.name);
    return names;
}

bool Key(Runner& r, const Command& c) {
    for (const KeyName& k : kKeys) {
        if (c.word != k.name) continue;
        if (k.dev && !pf::Application::isDevMode()) return r.Fail("key " + c.word + " needs --dev");
        pf::Input::QueueKey(k.key);
        r.Tick(1);
        return true;
    }
    return r.Fail("unknown key '" + c.word + "'");
}

bool Pause(Runner&, const Command&) {
    pf::Application::SetPaused(true);
    return true;
}

bool Resume(Runner&, const Command&) {
    pf::Application::SetPaused(false);
    return true;
}

bool Away(Runner&, const Command& c) {
    bool wasPaused = pf::Application::paused();
    pf::Application::SetPaused(true);
    pf::DeviceClock::Advance(c.a);
    if (!wasPaused) pf::Application::SetPaused(false);
    return true;
}

bool Crash(Runner&, const Command&) {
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
}

bool Screenshot(Runner& r, const Command& c) {
    auto& h = pf::sim::GetHooks();
    if (!h.screenshot) return r.Fail("this build cannot draw");
    std::string err = h.screenshot(c.word);
    if (!err.empty()) return r.Fail(err);
    return true;
}

bool Dump(Runner&, const Command&) {
    std::cout << pf::sim::Snapshot().dump() << std::endl;
    return true;
}

// Digits only, and few enough that no index overflows: "99999999999999999999" is no element.
bool ArrayIndex(const std::string& part, size_t* out) {
    if (part.empty() || part.size() > 9 ||
        part.find_first_not_of("0123456789") != std::string::npos)
        return false;
    *out = static_cast<size_t>(std::strtoul(part.c_str(), nullptr, 10));
    return true;
}

const std::vector<std::string> kCompare = {"==", "!=", "<", "<=", ">", ">="};

bool Expect(Runner& r, const Command& c) {
    Json snap = pf::sim::Snapshot();
    const Json* cur = &snap;
    const std::string& path = c.word;
    size_t start = 0;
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
            return r.Fail("the snapshot has no field '" + path + "'");
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    Json want = Json::parse(c.value, nullptr, false);
    if (want.is_discarded()) want = c.value;  // a bare word is a string
    const Json& got = *cur;
    bool ok;
    if (got.is_number() && want.is_number()) {
        double g = got.get<double>(), w = want.get<double>();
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
        ok = (got == want) == (c.cmp == "==");
    } else {
        return r.Fail("'" + c.cmp + "' compares numbers, but " + path + " is " + got.dump());
    }
    if (!ok) return r.Fail("expectation failed: " + path + " is " + got.dump());
    return true;
}

// The device turned x degrees to the right (about its long axis) and y degrees toward the
// player (about its short axis), from lying flat: the gyroscope's attitude and the
// accelerometer's gravity, both reported from then on.
void TiltTo(float x, float y) {
    const pf::Quaternion view = pf::Quaternion::Euler(-y, x, 0);
    // The sensor's axes are the scene's with z and w turned round.
    pf::Sensors::SetGyroscope({view.x, view.y, -view.z, -view.w}, {});
    const float sx = std::sin(x * pf::Mathf::Deg2Rad), sy = std::sin(y * pf::Mathf::Deg2Rad);
    pf::Sensors::SetAccelerometer({sx, sy, -std::sqrt(std::max(0.0f, 1.0f - sx * sx - sy * sy))});
}

bool Tilt(Runner& r, const Command& c) {
    // The sensors appear lying flat, so the first tilt is measured from there.
    if (!pf::Sensors::gyroscopeAvailable()) {
        TiltTo(0, 0);
        r.Tick(1);
    }
    TiltTo(static_cast<float>(c.a), static_cast<float>(c.b));
    r.Tick(1);
    return true;
}

bool AdClose(Runner& r, const Command&) {
    // The close (or skip) button of the ad on screen, then one frame.
    if (!pf::adsdk::LocalNetworks::Get().CloseShown()) return r.Fail("no ad is on screen");
    r.Tick(1);
    return true;
}

bool AdEvent(Runner& r, const Command& c) {
    pf::adsdk::LocalNetworks::Get().DeliverMessage(c.word);
    r.Tick(1);
    return true;
}

// ---- the arguments ---------------------------------------------------------------------------
ArgDef SecondsArg(double hi, const char* what = "seconds") {
    return {.kind = Kind::Number, .slot = Slot::A, .shown = "S", .what = what, .hi = hi};
}
ArgDef LimitArg() {
    ArgDef a = SecondsArg(kMaxSeconds);
    a.optional = true;
    return a;
}
ArgDef Coordinate(Slot slot, const char* shown, const char* what, double max) {
    return {
        .kind = Kind::Number, .slot = slot, .shown = shown, .what = what, .lo = -max, .hi = max};
}
ArgDef Rest(Slot slot, const char* shown) {
    return {.kind = Kind::Rest, .slot = slot, .shown = shown};
}
const std::vector<ArgDef> kPoint = {Coordinate(Slot::A, "X", "x", kMaxCoordinate),
                                    Coordinate(Slot::B, "Y", "y", kMaxCoordinate)};

std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}
}  // namespace

const std::vector<CommandDef>& Commands() {
    static const std::vector<CommandDef> table = {
        {"wait", Op::Wait, {SecondsArg(kMaxSeconds)}, "run S seconds", Wait},
        {"frames",
         Op::Frames,
         {{.kind = Kind::Whole,
           .slot = Slot::A,
           .shown = "N",
           .what = "frames",
           .hi = static_cast<double>(kMaxFrames)}},
         "run N frames",
         Frames},
        {"until",
         Op::Until,
         {{.kind = Kind::Word, .slot = Slot::Word, .shown = "STATE"}, LimitArg()},
         "run until the game state is STATE, at most S seconds",
         Until},
        {"ready", Op::Ready, {LimitArg()}, "run until the catapult ball can be launched", Ready},
        {"press", Op::Press, kPoint, "the pointer goes down at a world point, one frame", Press},
        {"drag", Op::Drag, kPoint, "the pointer moves to a world point, one frame", Drag},
        {"release", Op::Release, kPoint, "the pointer goes up at a world point, one frame",
         Release},
        {"shoot", Op::Shoot, kPoint, "ready, press at the point, next frame release there", Shoot},
        {"shoot-cell",
         Op::ShootCell,
         {{.kind = Kind::Cell,
           .slot = Slot::A,
           .shown = "R",
           .what = "row",
           .hi = static_cast<double>(kMaxRow)},
          {.kind = Kind::Cell,
           .slot = Slot::B,
           .shown = "C",
           .what = "column",
           .hi = static_cast<double>(kMaxColumn)}},
         "shoot at the cell of row R, column C as it is then",
         ShootCell},
        {"settle",
         Op::Settle,
         {LimitArg()},
         "run until the shot and every falling ball are done",
         Settle},
        {"tap",
         Op::Tap,
         {Rest(Slot::Word, "NAME")},
         "press and release on a button or object; on a popup, its main button",
         Tap,
         "a name"},
        {"key",
         Op::Key,
         {{.kind = Kind::Choice,
           .slot = Slot::Word,
           .shown = "NAME",
           .what = "key",
           .choices = KeyNames()}},
         "a key press; w l d m only with --dev",
         Key},
        {"pause", Op::Pause, {}, "the application goes to the background", Pause},
        {"resume", Op::Resume, {}, "the application comes back", Resume},
        {"away",
         Op::Away,
         {SecondsArg(kMaxAwaySeconds, "seconds away")},
         "the device clock moves S seconds while away",
         Away},
        {"crash", Op::Crash, {}, "end the process at once, as a kill would", Crash},
        {"screenshot",
         Op::Screenshot,
         {Rest(Slot::Word, "FILE")},
         "draw the frame into a PNG",
         Screenshot,
         "a file"},
        {"dump", Op::Dump, {}, "print the state snapshot as one JSON line", Dump},
        {"expect",
         Op::Expect,
         {{.kind = Kind::Word, .slot = Slot::Word, .shown = "PATH"},
          {.kind = Kind::Choice,
           .slot = Slot::Cmp,
           .shown = "OP",
           .what = "operator",
           .choices = kCompare},
          Rest(Slot::Value, "VALUE")},
         "check a snapshot field; exit 1 if false",
         Expect,
         "a field, an operator and a value"},
        {"tilt",
         Op::Tilt,
         {Coordinate(Slot::A, "X", "tilt x in degrees", kMaxTiltDegrees),
          Coordinate(Slot::B, "Y", "tilt y in degrees", kMaxTiltDegrees)},
         "the device turned X degrees right and Y toward the player",
         Tilt},
        {"ad-close", Op::AdClose, {}, "the close button of the ad on screen, one frame", AdClose},
        {"ad-event",
         Op::AdEvent,
         {Rest(Slot::Word, "TEXT")},
         "the message ad network delivers TEXT, one frame",
         AdEvent,
         "the event's text"},
    };
    return table;
}

const CommandDef* FindCommand(const std::string& name) {
    for (const CommandDef& d : Commands())
        if (name == d.name) return &d;
    return nullptr;
}

std::string CommandsHelp() {
    constexpr size_t kColumn = 23, kWidth = 90;
    std::string out;
    for (const CommandDef& d : Commands()) {
        std::string usage = std::string("  ") + d.name;
        // Arguments of the same range share it: "X, Y -100 to 100".
        std::string ranges, names;
        for (size_t i = 0; i < d.args.size(); ++i) {
            const ArgDef& a = d.args[i];
            usage += a.optional ? std::string(" [") + a.shown + "]" : std::string(" ") + a.shown;
            if (a.kind != Kind::Number && a.kind != Kind::Whole && a.kind != Kind::Cell) continue;
            names += (names.empty() ? "" : ", ") + std::string(a.shown);
            const ArgDef* next = i + 1 < d.args.size() ? &d.args[i + 1] : nullptr;
            if (next && next->kind == a.kind && next->lo == a.lo && next->hi == a.hi) continue;
            ranges += (ranges.empty() ? "" : "; ") + names + " " + Num(a.lo) + " to " + Num(a.hi) +
                      (a.kind == Kind::Number ? "" : ", whole");
            if (a.optional) ranges += ", default " + Num(kDefaultLimit);
            names.clear();
        }
        usage.resize(std::max(usage.size() + 1, kColumn), ' ');
        std::string line = usage + d.help;
        if (!ranges.empty()) {
            ranges = "(" + ranges + ")";
            line += line.size() + 1 + ranges.size() <= kWidth
                        ? " " + ranges
                        : "\n" + std::string(kColumn, ' ') + ranges;
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace popfield::sim
