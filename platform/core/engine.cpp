#include "platform/core/engine.hpp"

#include <algorithm>

#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/time.hpp"
#include "platform/core/time_state.hpp"

namespace pf {

namespace {
// Never freed: objects outliving main would otherwise be torn down after the tables they
// live in. Reachable, so leak checkers stay quiet.
Engine*& Instance() {
    static Engine* e = nullptr;
    return e;
}
// Rounding in the accumulator must not drop a step: 50 steps a second exactly.
constexpr double kStepEpsilon = 1e-9;
}  // namespace

Engine& Engine::Get() {
    Engine*& e = Instance();
    if (!e) e = new Engine();
    return *e;
}

Engine::Engine() : scheduler_(std::make_unique<RoutineScheduler>()) {}

Engine::~Engine() {
    DestroyEverything();
}

void Engine::Reset() {
    Engine& e = Get();
    // Objects go first, so their OnDisable and OnDestroy still see the old clock and application
    // flags. The Reset hooks run last, on the cleared state. Registered hooks and the serial and
    // hook counters carry over.
    e.DestroyEverything();
    e.accumulator_ = 0;
    e.buildDepth_ = 0;
    detail::TimeState::Get() = detail::TimeState{};
    SceneManager::ResetState();
    Application::ResetState();
    e.RunHooks(EnginePhase::Reset);
}

void Engine::DestroyEverything() {
    // Every object goes, survivors included; OnDisable/OnDestroy still run.
    std::vector<SceneObject*> roots;
    for (SceneObject* o : order_)
        if (!o->transform().parent()) roots.push_back(o);
    // Roots are enough, since DestroyNow takes the whole subtree with each.
    for (SceneObject* o : roots) DestroyNow(o);
    scheduler_->Clear();
    CompactAfterDestroy();
    // What the destroy hooks queued along the way is dropped without running, delayed calls and
    // starts included.
    pendingDestroy_.clear();
    pendingComponentDestroy_.clear();
    timedDestroys_.clear();
    invokes_.clear();
    pendingAwake_.clear();
    starts_.clear();
}

int Engine::AddHook(EnginePhase phase, std::function<void()> fn) {
    int id = nextHookId_++;
    hooks_.push_back({id, phase, std::move(fn)});
    return id;
}

void Engine::RemoveHook(int id) {
    hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(),
                                [id](const HookEntry& h) { return h.id == id; }),
                 hooks_.end());
}

void Engine::RunHooks(EnginePhase phase) {
    // Index loop: a hook may add hooks.
    for (size_t i = 0; i < hooks_.size(); ++i)
        if (hooks_[i].phase == phase) {
            // Copied because a hook that adds another may make the vector reallocate and move the
            // function while it runs.
            auto fn = hooks_[i].fn;
            fn();
        }
}

// ---- objects ------------------------------------------------------------------------------

SceneObject* Engine::CreateObject(std::string name, Transform* parent) {
    auto obj = std::make_unique<SceneObject>(std::move(name));
    SceneObject* raw = obj.get();
    raw->serial_ = nextSerial_++;
    // owned_ decides the lifetime, while order_ keeps plain pointers in creation order for the
    // passes over all objects.
    owned_.push_back(std::move(obj));
    order_.push_back(raw);
    ++liveCount_;
    if (parent) {
        raw->transform().SetParent(parent, false);
    }
    return raw;
}

// Falls as soon as DestroyNow marks a subtree, before its memory is freed.
size_t Engine::objectCount() const {
    return liveCount_;
}

void Engine::BeginBuild() {
    // Builds nest: only the EndBuild that brings the depth back to 0 wakes the waiting components.
    ++buildDepth_;
}

void Engine::EndBuild() {
    if (buildDepth_ == 0) return;
    if (--buildDepth_ > 0) return;
    // Awake may create more objects; those wake at once (buildDepth_ is 0 now).
    std::vector<Component*> list;
    // Swapped out because an Awake may run a build of its own and fill pendingAwake_ again. A
    // component whose object is inactive is dropped from the list here and gets its Awake when the
    // object is first activated.
    list.swap(pendingAwake_);
    for (Component* c : list)
        if (!c->destroying_ && ObjectTable::Get(c->id()) && c->owner_->activeInHierarchy())
            ActivateComponent(c);
}

void Engine::OnComponentAttached(Component* c) {
    if (buildDepth_ > 0) {
        pendingAwake_.push_back(c);
        return;
    }
    if (c->owner_->activeInHierarchy()) ActivateComponent(c);
}

// Shared by attaching, enabling and object activation. The first call runs Awake even on a
// disabled component; OnEnable and the queueing for Start need it enabled.
void Engine::ActivateComponent(Component* c) {
    if (c->destroying_) return;
    if (!c->awoken_) {
        if (buildDepth_ > 0) {
            // Woken at the end of the build, with the rest of it.
            if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) == pendingAwake_.end())
                pendingAwake_.push_back(c);
            return;
        }
        // Marked before the call, so an Awake that switches its own object off and on does not run
        // a second time.
        c->awoken_ = true;
        c->Awake();
        // Awake may have switched its object off; OnEnable then waits for the next activation.
        if (c->destroying_ || !c->owner_->activeInHierarchy()) return;
    }
    if (!c->enabled_) return;
    c->OnEnable();
    // startQueued_ keeps a component that is disabled and enabled again before RunStarts from
    // being queued twice.
    if (!c->started_ && !c->startQueued_ && !c->destroying_) {
        c->startQueued_ = true;
        starts_.push_back(c);
    }
}

void Engine::DeactivateComponent(Component* c, bool stopRoutines) {
    // OnDisable needs an earlier Awake and an enabled component, so callers that clear enabled_
    // must do it after this call.
    if (c->awoken_ && c->enabled_) c->OnDisable();
    if (stopRoutines) c->StopAllRoutines();
}

void Engine::OnActiveChanged(SceneObject& obj, bool nowActive) {
    // Collects the affected subtree level by level before any hook runs, so hooks see the new
    // state throughout. A child whose state stays the same is not added, and its own children are
    // not visited.
    std::vector<SceneObject*> changed{&obj};
    for (size_t i = 0; i < changed.size(); ++i)
        for (Transform* ct : changed[i]->transform().children()) {
            SceneObject& child = ct->sceneObject();
            bool was = child.activeInHierarchy_;
            child.RefreshActive();
            if (was != child.activeInHierarchy_) changed.push_back(&child);
        }
    for (SceneObject* o : changed) {
        // A copy of the pointers, because a hook may attach components and so change the object's
        // list.
        std::vector<Component*> comps;
        for (auto& c : o->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (c->destroying_) continue;
            if (nowActive)
                ActivateComponent(c);
            else
                DeactivateComponent(c, true);
        }
    }
}

void Engine::Destroy(SceneObject* obj, double delay) {
    if (!obj || obj->destroying_) return;
    if (delay > 0) {
        // Held through a Ref, so an object destroyed before its time is simply skipped in
        // FlushDestroys.
        timedDestroys_.push_back({Ref<SceneObject>(obj), Time::time() + delay});
        return;
    }
    pendingDestroy_.push_back(obj);
}

void Engine::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    pendingComponentDestroy_.push_back(c);
}

void Engine::DontDestroyOnLoad(SceneObject* obj) {
    if (!obj) return;
    // SwitchScene tests survival on roots only; left under a parent, the object would be destroyed
    // along with it.
    if (obj->transform().parent()) obj->transform().SetParent(nullptr, true);
    obj->survives_ = true;
}

void Engine::DestroyComponentNow(Component* c) {
    if (c->destroying_) return;
    if (c->owner_->activeInHierarchy()) DeactivateComponent(c, false);
    c->StopAllRoutines();
    // Set before OnDestroy, so StartRoutine refuses new routines from then on.
    c->destroying_ = true;
    if (c->awoken_) c->OnDestroy();
    // After OnDestroy, so delayed calls queued by that hook are cancelled as well.
    CancelInvokes(c, nullptr);
    ObjectTable::Remove(c->id());
    auto& comps = c->owner_->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    if (it != comps.end()) {
        // Kept alive in the graveyard because the update lists may still hold this pointer until
        // CompactAfterDestroy.
        componentGraveyard_.push_back(std::move(*it));
        comps.erase(it);
    }
    MarkSceneChanged();
    anyDestroyed_ = true;
}

void Engine::DestroyNow(SceneObject* root) {
    if (root->destroying_) return;
    // Root first, then its descendants level by level; the passes below all use this order.
    std::vector<SceneObject*> tree{root};
    for (size_t i = 0; i < tree.size(); ++i)
        for (Transform* ct : tree[i]->transform().children())
            if (!ct->sceneObject().destroying_) tree.push_back(&ct->sceneObject());
    // The whole subtree is marked before any hook runs, so a hook that calls Destroy on one of
    // these objects has no effect.
    for (SceneObject* o : tree) o->destroying_ = true;
    liveCount_ -= tree.size();
    // Disable everything first, then tell of the destruction: a component's OnDestroy may
    // still look at its siblings.
    for (SceneObject* o : tree)
        if (o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (!c->destroying_) DeactivateComponent(c.get(), false);
    // A pass of its own after all the OnDisable calls, so routines started by those hooks are
    // stopped too.
    for (SceneObject* o : tree)
        for (auto& c : o->components_) c->StopAllRoutines();
    for (SceneObject* o : tree)
        for (auto& c : o->components_) {
            if (c->destroying_) continue;
            c->destroying_ = true;
            if (c->awoken_) c->OnDestroy();
        }
    // Ids leave the table only after every OnDestroy of the subtree has run, so these hooks can
    // still look one another up.
    for (SceneObject* o : tree) {
        for (auto& c : o->components_) {
            CancelInvokes(c.get(), nullptr);
            ObjectTable::Remove(c->id());
        }
        ObjectTable::Remove(o->id());
    }
    // The subtree leaves the hierarchy whole; it is freed after the pass.
    if (Transform* p = root->transform().parent()) {
        auto& sib = const_cast<std::vector<Transform*>&>(p->children());
        // Only the root is unlinked from its parent; links inside the subtree stay until
        // CompactAfterDestroy clears them.
        sib.erase(std::find(sib.begin(), sib.end(), &root->transform()));
        root->transform().parent_ = nullptr;
    }
    MarkSceneChanged();
    anyDestroyed_ = true;
}

void Engine::CompactAfterDestroy() {
    if (!anyDestroyed_) return;
    anyDestroyed_ = false;
    // The test reads the component itself, so the lists must be purged before the graveyards are
    // emptied; the other order would read freed memory.
    auto dead = [](Component* c) { return c->destroying_; };
    for (auto* list : {&updates_, &fixedUpdates_, &lateUpdates_, &starts_, &pendingAwake_})
        list->erase(std::remove_if(list->begin(), list->end(), dead), list->end());
    order_.erase(
        std::remove_if(order_.begin(), order_.end(), [](SceneObject* o) { return o->destroying_; }),
        order_.end());
    // Free objects: move the destroyed ones out of owned_ keeping the others in order.
    std::vector<std::unique_ptr<SceneObject>> keep;
    keep.reserve(owned_.size());
    for (auto& o : owned_) (o->destroying_ ? graveyard_ : keep).push_back(std::move(o));
    owned_.swap(keep);
    // Children were detached as a whole subtree; clear links so destructors don't walk them.
    for (auto& o : graveyard_) {
        o->transform().children_.clear();
        o->transform().parent_ = nullptr;
    }
    graveyard_.clear();
    componentGraveyard_.clear();
}

void Engine::FlushDestroys() {
    const double now = Time::time();
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> later;
        for (auto& t : timedDestroys_) {
            // The object is already gone.
            if (!t.obj) continue;
            if (Time::IsDue(now, t.due))
                pendingDestroy_.push_back(t.obj.get());
            else
                later.push_back(t);
        }
        timedDestroys_.swap(later);
    }
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!pendingDestroy_.empty() || !pendingComponentDestroy_.empty()) {
        // Both queues are swapped out before use, so hooks can add to them during the loop; the
        // next round handles the additions.
        std::vector<Component*> comps;
        comps.swap(pendingComponentDestroy_);
        // An entry may be queued twice, or may have gone with its object. Its id is then missing
        // from the table and it is skipped; the pointer can still be read because nothing is freed
        // before CompactAfterDestroy.
        for (Component* c : comps)
            if (ObjectTable::Get(c->id())) DestroyComponentNow(c);
        std::vector<SceneObject*> objs;
        objs.swap(pendingDestroy_);
        for (SceneObject* o : objs)
            if (ObjectTable::Get(o->id())) DestroyNow(o);
    }
    CompactAfterDestroy();
}

// ---- invokes ------------------------------------------------------------------------------

void Engine::QueueInvoke(Component* c, std::string method, std::function<void()> fn, double delay) {
    // The frame number makes the call wait for a later frame even with no delay: queued in frame 7
    // with delay 0, it runs in frame 8.
    invokes_.push_back({Ref<Component>(c), std::move(method), std::move(fn), Time::time() + delay,
                        Time::frameCount()});
}

// Empties the target instead of erasing the entry, which RunInvokes drops on its next pass. A null
// `method` matches all calls of the component.
void Engine::CancelInvokes(Component* c, const std::string* method) {
    for (auto& inv : invokes_)
        if (inv.target.get() == c && (!method || inv.method == *method)) inv.target.reset();
}

bool Engine::HasInvoke(const Component* c, const std::string& method) const {
    for (auto& inv : invokes_)
        if (inv.target.get() == c && inv.method == method) return true;
    return false;
}

void Engine::RunInvokes() {
    if (invokes_.empty()) return;
    const double now = Time::time();
    const long long frame = Time::frameCount();
    std::vector<Invocation> due, later;
    for (auto& inv : invokes_) {
        if (!inv.target) continue;
        if (inv.frame < frame && Time::IsDue(now, inv.due))
            due.push_back(std::move(inv));
        else
            later.push_back(std::move(inv));
    }
    // The waiting calls go back before the due ones run, so a call can queue new ones without
    // disturbing the loop. Due calls run in the order they were queued, not by due time.
    invokes_.swap(later);
    for (auto& inv : due) {
        Component* c = inv.target.get();
        // Tested again here because an earlier call in this loop may have ended the target.
        if (!c || c->destroying_) continue;
        if (inv.fn)
            inv.fn();
        else
            c->CallMethod(inv.method);
    }
}

// ---- frame --------------------------------------------------------------------------------

void Engine::CallEach(std::vector<Component*>& list, void (Component::*fn)()) {
    // Lists only grow in RunStarts, never during this loop.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // Components stay listed while disabled or inactive and are passed over here, so switching
        // them on and off needs no change to the lists.
        if (c->enabled_ && !c->destroying_ && c->owner_->activeInHierarchy_) (c->*fn)();
    }
}

void Engine::RunStarts() {
    if (starts_.empty()) return;
    std::vector<Component*> list;
    // Components queued by a Start below go into the emptied starts_ and get their turn in the
    // next Tick.
    list.swap(starts_);
    for (Component* c : list) {
        // Cleared before the tests, so a component skipped here as inactive can be queued again by
        // ActivateComponent.
        c->startQueued_ = false;
        if (c->destroying_ || c->started_) continue;
        // Disabled since it was queued: it is queued again when enabled.
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
        // Joining after Start, once per component thanks to started_, means no update hook comes
        // before Start. Tick runs the updates right after this, so the first Update falls in the
        // same frame, while the first FixedUpdate waits for a later Tick.
        if (c->hooks_ & detail::kUpdate) updates_.push_back(c);
        if (c->hooks_ & detail::kFixedUpdate) fixedUpdates_.push_back(c);
        if (c->hooks_ & detail::kLateUpdate) lateUpdates_.push_back(c);
    }
}

void Engine::Tick(double dt) {
    auto& ts = detail::TimeState::Get();
    if (dt < 0) dt = 0;
    ++ts.frame;
    ts.delta = dt;
    ts.time += dt;

    accumulator_ += dt;
    // Runs as many whole steps as have built up and carries the rest over. With 0.02 s steps, a
    // 0.05 s frame runs two and keeps 0.01; another 0.05 s makes 0.06 and runs three.
    while (accumulator_ + kStepEpsilon >= Time::kFixedStep) {
        accumulator_ -= Time::kFixedStep;
        ts.inFixed = true;
        ts.fixedTime += Time::kFixedStep;
        // Within a step the order is fixed: the physics hooks work on what FixedUpdate left, and
        // routines waiting for physics resume after both.
        CallEach(fixedUpdates_, &Component::FixedUpdate);
        ++ts.physicsSteps;
        RunHooks(EnginePhase::PhysicsStep);
        scheduler_->ResumePhysicsWaits();
        ts.inFixed = false;
    }
    // The epsilon can let a step run a hair early and leave a tiny negative rest, which is not
    // carried over.
    if (accumulator_ < 0) accumulator_ = 0;

    RunHooks(EnginePhase::Input);
    RunStarts();
    CallEach(updates_, &Component::Update);
    scheduler_->ResumeFrameWaits();
    RunInvokes();
    RunHooks(EnginePhase::Tweens);
    CallEach(lateUpdates_, &Component::LateUpdate);
    // Destruction is queued during the frame and flushed here, so every update of this frame
    // saw a consistent world; nothing destroyed now is updated or drawn again.
    FlushDestroys();
    RunHooks(EnginePhase::FrameEnd);
    RunHooks(EnginePhase::Draw);
    // Comes after the flush, so objects these routines destroy remain until the next
    // FlushDestroys.
    scheduler_->ResumeEndOfFrameWaits();
}

void Engine::SwitchScene(const std::function<void()>& build) {
    // Runs while the old scene is still whole.
    RunHooks(EnginePhase::SceneUnloading);
    std::vector<SceneObject*> roots;
    for (SceneObject* o : order_)
        if (!o->transform().parent() && !o->survives_) roots.push_back(o);
    for (SceneObject* o : roots) pendingDestroy_.push_back(o);
    // The old scene is destroyed and freed before the new one is built, so `build` does not find
    // its objects. Other destroys that are queued or due go in the same flush.
    FlushDestroys();
    detail::TimeState::Get().levelLoadTime = Time::time();
    BeginBuild();
    if (build) build();
    // Awake and OnEnable run here, once `build` has made everything, so the SceneLoaded hooks meet
    // woken components; Start follows in the next RunStarts.
    EndBuild();
    RunHooks(EnginePhase::SceneLoaded);
}

void Engine::NotifyAll(const std::function<void(Component&)>& call) {
    // A snapshot: a notification may create or destroy objects.
    std::vector<Component*> list;
    // Inactive objects are not told, but a disabled component on an active object is, provided it
    // has had its Awake.
    for (SceneObject* o : order_)
        if (!o->destroying_ && o->activeInHierarchy_)
            for (auto& c : o->components_)
                if (c->awoken_ && !c->destroying_) list.push_back(c.get());
    for (Component* c : list)
        if (ObjectTable::Get(c->id())) call(*c);
}

void Engine::NotifyPause(bool paused) {
    NotifyAll([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::NotifyQuit() {
    NotifyAll([](Component& c) { c.OnApplicationQuit(); });
}

// ---- game-facing --------------------------------------------------------------------------

SceneObject* CreateObject(std::string name, Transform* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}
void Destroy(SceneObject* obj, double delay) {
    Engine::Get().Destroy(obj, delay);
}
void Destroy(Component* c) {
    Engine::Get().Destroy(c);
}
void DontDestroyOnLoad(SceneObject* obj) {
    Engine::Get().DontDestroyOnLoad(obj);
}

// A linear walk that returns the first match, or null; inactive objects are not found.
SceneObject* Find(const std::string& name) {
    for (SceneObject* o : Engine::Get().objects())
        if (!o->isDestroying() && o->activeInHierarchy() && o->name() == name) return o;
    return nullptr;
}

SceneObject* FindPath(std::string_view path) {
    const size_t slash = path.find('/');
    SceneObject* root = Find(std::string(path.substr(0, slash)));
    if (!root || slash == std::string_view::npos) return root;
    Transform* child = root->transform().Find(path.substr(slash + 1));
    return child ? &child->sceneObject() : nullptr;
}

SceneObject* FindWithTag(const std::string& tag) {
    for (SceneObject* o : Engine::Get().objects())
        if (!o->isDestroying() && o->activeInHierarchy() && o->tag() == tag) return o;
    return nullptr;
}

std::vector<SceneObject*> FindObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (SceneObject* o : Engine::Get().objects())
        if (!o->isDestroying() && o->activeInHierarchy() && o->tag() == tag) out.push_back(o);
    return out;
}

// Includes inactive objects, which the searches above leave out.
std::vector<SceneObject*> AllObjects() {
    std::vector<SceneObject*> out;
    for (SceneObject* o : Engine::Get().objects())
        if (!o->isDestroying()) out.push_back(o);
    return out;
}

size_t ObjectCount() {
    return Engine::Get().objectCount();
}

}  // namespace pf
