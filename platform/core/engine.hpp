#pragma once
// The engine: owns every scene object, runs the frame, and offers the global operations
// (create, destroy, find) that game code calls as free functions below.
//
// Frame order (one Tick):
//   advance time
//   fixed steps while the accumulator holds 0.02 s: FixedUpdate, physics hook (sync moved
//     colliders, step, dispatch queued contacts), resume next-physics-step waits
//   input hook -> pending Starts -> Update -> resume routines waiting for seconds or the next
//   frame -> due Invokes -> tween hook -> LateUpdate -> destroy what is due -> scene change if
//   one was asked -> draw hook -> resume end-of-frame waits
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/scene_object.hpp"

namespace pf {

// Reset runs inside Engine::Reset, after every object is gone, so subsystems drop their state.
enum class EnginePhase {
    PhysicsStep,
    Input,
    Tweens,
    Draw,
    FrameEnd,
    SceneUnloading,
    SceneLoaded,
    Reset,
    Count
};

class RoutineScheduler;
class SceneManager;

class Engine {
  public:
    static Engine& Get();
    // Destroys every object, routine and pending operation and starts a fresh world with the
    // clock at zero. Registered scenes, templates and hooks are kept.
    static void Reset();

    // Runs one whole frame of dt seconds.
    void Tick(double dt);

    // Subsystems plug into the frame here (physics, input, tweens, drawing).
    int AddHook(EnginePhase phase, std::function<void()> fn);
    void RemoveHook(int id);

    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
    void Destroy(SceneObject* obj, double delay = 0);
    void Destroy(Component* c);
    void DontDestroyOnLoad(SceneObject* obj);

    // Objects created between Begin and End wake (Awake, OnEnable) together at End, in the
    // order they were made; used by instantiation and scene building. Nests.
    void BeginBuild();
    void EndBuild();

    // Every live object in creation order (inactive and pending-destroy ones included).
    const std::vector<SceneObject*>& objects() const { return order_; }
    size_t objectCount() const;

    // Application notifications.
    void NotifyPause(bool paused);
    void NotifyQuit();

    RoutineScheduler& scheduler() { return *scheduler_; }

    // Internal plumbing used by SceneObject and Component.
    void OnComponentAttached(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c, bool stopRoutines);
    void OnActiveChanged(SceneObject& obj, bool nowActive);
    void QueueInvoke(Component* c, std::string method, std::function<void()> fn, double delay);
    void CancelInvokes(Component* c, const std::string* method);
    bool HasInvoke(const Component* c, const std::string& method) const;
    // Builds the named scene now (used by the scene manager at the end of a frame).
    void SwitchScene(const std::function<void()>& build);

    Engine();
    ~Engine();

  private:
    struct Invocation {
        Ref<Component> target;
        std::string method;
        std::function<void()> fn;
        double due;
        long long frame;
    };
    struct TimedDestroy {
        Ref<SceneObject> obj;
        double due;
    };
    struct HookEntry {
        int id;
        EnginePhase phase;
        std::function<void()> fn;
    };

    void RunHooks(EnginePhase phase);
    // Calls `call` on every awake component of an active object.
    void NotifyAll(const std::function<void(Component&)>& call);
    void RunStarts();
    void RunInvokes();
    void FlushDestroys();
    void DestroyNow(SceneObject* root);
    void DestroyComponentNow(Component* c);
    void CompactAfterDestroy();
    void CallEach(std::vector<Component*>& list, void (Component::*fn)());
    void DestroyEverything();

    std::vector<std::unique_ptr<SceneObject>> owned_;
    std::vector<SceneObject*> order_;
    std::vector<Component*> starts_;
    std::vector<Component*> updates_, fixedUpdates_, lateUpdates_;
    std::vector<Component*> pendingAwake_;
    std::vector<SceneObject*> pendingDestroy_;
    std::vector<Component*> pendingComponentDestroy_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Invocation> invokes_;
    std::vector<HookEntry> hooks_;
    std::vector<std::unique_ptr<SceneObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    std::unique_ptr<RoutineScheduler> scheduler_;
    int buildDepth_ = 0;
    int nextHookId_ = 1;
    uint64_t nextSerial_ = 1;
    bool anyDestroyed_ = false;
    size_t liveCount_ = 0;  // objects not being destroyed: names get this count appended
    double accumulator_ = 0;
};

// ---- Game-facing operations -------------------------------------------------------------

SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
// Deferred: takes effect after the current update pass (or after `delay` seconds of game
// time). Children go with their parent.
void Destroy(SceneObject* obj, double delay = 0);
void Destroy(Component* c);
void DontDestroyOnLoad(SceneObject* obj);

// By exact name among active objects; the first made wins.
SceneObject* Find(const std::string& name);
// "Name" as Find does; "Name/Child/..." a descendant of it, found also while hidden (popups start
// hidden). None when either is missing.
SceneObject* FindPath(std::string_view path);
SceneObject* FindWithTag(const std::string& tag);
// Active objects with the tag, in creation order.
std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag);
// Every object of the scene, inactive ones included, in creation order.
std::vector<SceneObject*> AllObjects();
size_t ObjectCount();

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (SceneObject* o : Engine::Get().objects())
        if (!o->isDestroying() && (includeInactive || o->activeInHierarchy()))
            if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (SceneObject* o : Engine::Get().objects())
        if (!o->isDestroying() && (includeInactive || o->activeInHierarchy()))
            for (T* t : o->GetComponents<T>()) out.push_back(t);
    return out;
}

}  // namespace pf
