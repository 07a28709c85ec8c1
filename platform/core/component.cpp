/*
 * Passes a component's requests on to the engine: enabling goes through its activation code,
 * routines to its scheduler and delayed calls to its invoke queue. Methods callable by name stay
 * in a map in the component and are looked up when the call is made.
 */
#include "platform/core/component.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/scheduler.hpp"

namespace pf {

Component::~Component() {
    // The engine stops routines before destruction; this catches components freed elsewhere.
    auto list = routines_;
    for (auto& s : list) Engine::Get().scheduler().Kill(s);
}

Transform& Component::transform() const {
    return owner_->transform();
}
const std::string& Component::name() const {
    return owner_->name();
}
const std::string& Component::tag() const {
    return owner_->tag();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    const bool live = owner_ && owner_->activeInHierarchy() && !destroying_;
    // DeactivateComponent calls OnDisable only while enabled_ is set, so the flag drops after it;
    // `false` leaves the routines running.
    if (!on && live && awoken_) Engine::Get().DeactivateComponent(this, false);  // while still enabled
    // Set before activation, which skips OnEnable for a disabled component. On an inactive object
    // only the flag changes, and OnEnable waits until the object is activated.
    enabled_ = on;
    if (on && live) Engine::Get().ActivateComponent(this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!routine.valid()) return {};
    if (!owner_ || !owner_->activeInHierarchy() || destroying_) {
        Log("core", "routine not started: \"" + name() + "\" is inactive or being destroyed");
        return {};
    }
    return RoutineHandle(Engine::Get().scheduler().Start(this, std::move(routine)));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto s = handle.state();
    // A handle to another component's routine is ignored.
    if (s && s->owner == this) Engine::Get().scheduler().Kill(s);
}

void Component::StopAllRoutines() {
    // Loops over a copy, so the loop stays valid if Kill takes entries out of routines_.
    auto list = routines_;
    for (auto& s : list) Engine::Get().scheduler().Kill(s);
}

size_t Component::runningRoutineCount() const {
    return routines_.size();
}

void Component::BindMethod(const std::string& methodName, std::function<void()> fn) {
    methods_[methodName] = std::move(fn);
}

bool Component::HasMethod(const std::string& methodName) const {
    return methods_.count(methodName) != 0;
}

bool Component::CallMethod(const std::string& methodName) {
    auto it = methods_.find(methodName);
    if (it == methods_.end()) return false;
    auto fn = it->second;  // the method may rebind itself
    fn();
    return true;
}

void Component::Invoke(const std::string& methodName, double delay) {
    // The name is checked now and looked up again when the call is due, so a method rebound in
    // between runs in its new form.
    if (!HasMethod(methodName)) {
        Log("core", "Invoke: \"" + name() + "\" has no method \"" + methodName + "\"");
        return;
    }
    Engine::Get().QueueInvoke(this, methodName, nullptr, delay);
}

void Component::Invoke(std::function<void()> fn, double delay) {
    // Queued without a method name, so the CancelInvoke that takes no name is the one to cancel
    // it.
    Engine::Get().QueueInvoke(this, "", std::move(fn), delay);
}

void Component::CancelInvoke() {
    Engine::Get().CancelInvokes(this, nullptr);
}
void Component::CancelInvoke(const std::string& methodName) {
    Engine::Get().CancelInvokes(this, &methodName);
}
bool Component::IsInvoking(const std::string& methodName) const {
    return Engine::Get().HasInvoke(this, methodName);
}

}  // namespace pf
