/*
 * Runs timed animations from one shared list. The public starters fill an Active and hand it to
 * Add, which installs the engine hooks on first use, assigns the id and start time, and appends
 * it. In the Tweens phase Step advances the entries, runs the completions of those that finished,
 * and then erases whatever is marked cancelled. Finishing and cancelling both work by setting that
 * mark.
 */
#include "platform/tween/tween.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"

namespace pf {

namespace {
enum class Kind { Position, LocalPosition, Scale, Value };

struct Active {
    Tween::Id id;
    Kind kind;
    Ref<SceneObject> owner;
    // Tells a tween that never had an owner from one whose owner is gone; Step drops the latter
    // without calling its completion.
    bool hasOwner;
    Vector3 from, to;
    float fromValue, toValue;
    double start;
    float seconds;
    Ease ease;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
    // Also set on a normal finish, so it means "ready to be erased".
    bool cancelled = false;
};

struct State {
    std::vector<Active> tweens;
    Tween::Id nextId = 1;
    bool installed = false;
    long long resetGeneration = -1;
};
State& S() {
    static State s;
    return s;
}

// p is eased progress and can leave 0..1 with the Back and Elastic curves, so the interpolation
// must not clamp it.
void Apply(Active& a, float p) {
    if (a.kind == Kind::Value) {
        if (a.onUpdate) a.onUpdate(Mathf::LerpUnclamped(a.fromValue, a.toValue, p));
        return;
    }
    SceneObject* o = a.owner.get();
    if (!o) return;
    Vector3 v = Vector3::LerpUnclamped(a.from, a.to, p);
    switch (a.kind) {
        case Kind::Position:
            o->transform().SetPosition(v);
            break;
        case Kind::LocalPosition:
            o->transform().SetLocalPosition(v);
            break;
        case Kind::Scale:
            o->transform().SetLocalScale(v);
            break;
        case Kind::Value:
            break;
    }
}

void Step() {
    auto& s = S();
    if (s.tweens.empty()) return;
    const double now = Time::time();
    // Completions may start new tweens: those are appended and first advanced next frame.
    const size_t n = s.tweens.size();
    std::vector<std::function<void()>> completions;
    for (size_t i = 0; i < n; ++i) {
        Active& a = s.tweens[i];
        if (a.cancelled) continue;
        if (a.hasOwner && !a.owner) {
            a.cancelled = true;
            continue;
        }
        // A duration of zero or less finishes on its first step, which also keeps it out of the
        // division below. Otherwise a start of 2 and a length of 4 give t = 0.25 at time 3.
        bool done = a.seconds <= 0 || Time::IsDue(now, a.start + a.seconds);
        // Exactly 1 at the end, so the last step applies the curve's end however late the frame
        // is.
        float t = done ? 1.0f : static_cast<float>((now - a.start) / a.seconds);
        Apply(a, Tween::Evaluate(a.ease, Mathf::Clamp01(t)));
        if (done) {
            // Marked before the completions run, so IsTweening and activeCount already leave it
            // out when a completion asks.
            a.cancelled = true;
            if (a.onComplete) completions.push_back(std::move(a.onComplete));
        }
    }
    // Runs after every tween has advanced. A Cancel made by one completion does not stop others
    // already collected this frame.
    for (auto& fn : completions) fn();
    auto& v = s.tweens;
    v.erase(std::remove_if(v.begin(), v.end(), [](const Active& a) { return a.cancelled; }),
            v.end());
}

Tween::Id Add(Active a) {
    Tween::Install();
    auto& s = S();
    // Ids start at 1, which leaves 0 free for AddMove to report that there was no object.
    a.id = s.nextId++;
    a.start = Time::time();
    s.tweens.push_back(std::move(a));
    return s.tweens.back().id;
}

Tween::Id AddMove(Kind kind, SceneObject* obj, Vector3 to, float seconds, Ease ease,
                  std::function<void()> done) {
    if (!obj) return 0;
    Active a{};
    a.kind = kind;
    a.owner = obj;
    a.hasOwner = true;
    // The start value is read now, not at the first step. An earlier tween of the same kind on
    // this object is not replaced: both run, and the later one in the list writes last.
    a.from = kind == Kind::Position        ? obj->transform().position()
             : kind == Kind::LocalPosition ? obj->transform().localPosition()
                                           : obj->transform().localScale();
    a.to = to;
    a.seconds = seconds;
    a.ease = ease;
    a.onComplete = std::move(done);
    return Add(std::move(a));
}
}  // namespace

Tween::Id Tween::Move(SceneObject* obj, Vector3 to, float seconds, Ease ease,
                      std::function<void()> onComplete) {
    return AddMove(Kind::Position, obj, to, seconds, ease, std::move(onComplete));
}
Tween::Id Tween::MoveLocal(SceneObject* obj, Vector3 to, float seconds, Ease ease,
                           std::function<void()> onComplete) {
    return AddMove(Kind::LocalPosition, obj, to, seconds, ease, std::move(onComplete));
}
Tween::Id Tween::ScaleTo(SceneObject* obj, Vector3 to, float seconds, Ease ease,
                         std::function<void()> onComplete) {
    return AddMove(Kind::Scale, obj, to, seconds, ease, std::move(onComplete));
}

Tween::Id Tween::Value(float from, float to, float seconds, Ease ease,
                       std::function<void(float)> onUpdate, std::function<void()> onComplete,
                       SceneObject* owner) {
    Active a{};
    a.kind = Kind::Value;
    a.owner = owner;
    // With an owner the tween ends when that object goes; without one it runs until it finishes,
    // is cancelled or the engine resets.
    a.hasOwner = owner != nullptr;
    a.fromValue = from;
    a.toValue = to;
    a.seconds = seconds;
    a.ease = ease;
    a.onUpdate = std::move(onUpdate);
    a.onComplete = std::move(onComplete);
    return Add(std::move(a));
}

// Stops the tween where it is: the end value is not applied and onComplete is not called, unless
// Step had already collected it. An unknown id does nothing.
void Tween::Cancel(Id id) {
    for (auto& a : S().tweens)
        if (a.id == id) a.cancelled = true;
}

// Covers value tweens too, if they were given this object as owner.
void Tween::CancelAll(SceneObject* obj) {
    for (auto& a : S().tweens)
        if (a.hasOwner && a.owner.get() == obj) a.cancelled = true;
}

bool Tween::IsTweening(const SceneObject* obj) {
    for (auto& a : S().tweens)
        if (!a.cancelled && a.hasOwner && a.owner.get() == obj) return true;
    return false;
}

size_t Tween::activeCount() {
    size_t n = 0;
    // Tweens whose owner is gone are left out even before Step has marked them.
    for (auto& a : S().tweens) n += !a.cancelled && (!a.hasOwner || a.owner);
    return n;
}

void Tween::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    Engine::Get().AddHook(EnginePhase::Tweens, [] { Step(); });
    // Reset drops the tweens without calling completions. nextId keeps counting, so an id kept
    // from before a reset cannot cancel a newer tween.
    Engine::Get().AddHook(EnginePhase::Reset, [] { S().tweens.clear(); });
}

// Maps progress t in 0..1 to eased progress, which starts at 0 and ends at 1 up to float rounding.
float Tween::Evaluate(Ease ease, float t) {
    constexpr float kPi = Mathf::PI;
    constexpr float c1 = 1.70158f, c2 = c1 * 1.525f, c3 = c1 + 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            // The second half mirrors the first and they meet at 0.5: t = 0.25 gives 0.125 and t =
            // 0.75 gives 0.875.
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InExpo:
            // The power alone would give 2^-10, about 0.001, at t = 0, so the end point is
            // returned on its own; the other Expo curves do the same.
            return t == 0 ? 0 : std::pow(2.0f, 10 * t - 10);
        case Ease::OutExpo:
            return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2
                            : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InBack:
            // Dips below 0 before rising: t = 0.5 gives about -0.088. OutBack mirrors it and
            // overshoots to about 1.088 there.
            return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack:
            return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c2 + 1) * 2 * t - c2)) / 2
                            : (std::pow(2 * t - 2, 2.0f) * ((c2 + 1) * (t * 2 - 2) + c2) + 2) / 2;
        case Ease::OutBounce: {
            // Four parabola pieces that each reach 1 at their end, at t = 1, 2, 2.5 and 2.75
            // divided by d1. Between these hits the value falls back to 0.75, 0.9375 and 0.984375.
            // Shifting t puts each piece's lowest point at zero.
            constexpr float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) {
                t -= 1.5f / d1;
                return n1 * t * t + 0.75f;
            }
            if (t < 2.5f / d1) {
                t -= 2.25f / d1;
                return n1 * t * t + 0.9375f;
            }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
        case Ease::OutElastic:
            // The decaying sine is still about 0.0005 off at t = 1, so both ends are returned
            // exactly.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    }
    // Reached only for a value outside the cases above, which then acts as linear.
    return t;
}

}  // namespace pf
