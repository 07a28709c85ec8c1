#pragma once
// Behaviour attached to a scene object. The engine calls the lifecycle hooks below; a
// component overrides the ones it needs.
//
//   Awake        when created (inside instantiation, or at scene load in build order)
//   OnEnable     right after Awake and on every re-activation
//   Start        once, before the first Update, after every object of a loading scene exists
//   Update / FixedUpdate / LateUpdate    each frame / each physics step / after the tweens
//   OnDisable / OnDestroy / OnApplicationPause(paused)
//   contact hooks, called by physics after its step with the other collider
//
// A disabled component gets no Update/FixedUpdate/LateUpdate, but its routines keep running;
// deactivating or destroying its object stops them.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

namespace pf {

class SceneObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
  public:
    Component() = default;
    ~Component() override;

    SceneObject& sceneObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const override;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const { return tag() == t; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Contact hooks (physics calls them after its step, never for a destroyed object).
    virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
    virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}

    // Timed routines. The routine runs at once up to its first wait. Refused (with a log
    // line) while the object is inactive.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    size_t runningRoutineCount() const;

    // Methods callable by name: Invoke, animation events, UI buttons, SendMessage.
    void BindMethod(const std::string& methodName, std::function<void()> fn);
    bool HasMethod(const std::string& methodName) const;
    bool CallMethod(const std::string& methodName);
    // Calls the named method after a delay in seconds of game time (at the earliest next frame).
    void Invoke(const std::string& methodName, double delay);
    void Invoke(std::function<void()> fn, double delay);
    void CancelInvoke();
    void CancelInvoke(const std::string& methodName);
    bool IsInvoking(const std::string& methodName) const;

  private:
    friend class SceneObject;
    friend class Engine;
    friend class RoutineScheduler;

    SceneObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint32_t hooks_ = 0;  // which per-frame hooks the concrete class overrides
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::unordered_map<std::string, std::function<void()>> methods_;
};

namespace detail {
enum Hook : uint32_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4 };
template <class T>
constexpr uint32_t HooksOf() {
    uint32_t f = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) f |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        f |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        f |= kLateUpdate;
    return f;
}
}  // namespace detail

}  // namespace pf
