/*
 * Starts, resumes and stops coroutines, and keeps the ones that wait. Start takes over the frame
 * and runs it at once; a timed wait then files the suspended handle in one of three lists, for
 * frames, frame ends or physics steps, and the matching resume call continues what is due. Finish
 * and Kill both detach the state from its owner, release the frame and pass on whoever waited for
 * the routine. The promise holds a reference to the state, which destroying the frame lets go.
 */
#include "platform/core/component.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scheduler.hpp"
#include "platform/core/time.hpp"

#include <algorithm>
#include <limits>

namespace pf {

namespace {
RoutineScheduler& Sched() {
    return Engine::Get().scheduler();
}
}  // namespace

void RoutineScheduler::RemoveFromOwner(RoutineState& s) {
    if (!s.owner) return;
    auto& list = s.owner->routines_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &s; });
    if (it != list.end()) list.erase(it);
}

std::shared_ptr<RoutineState> RoutineScheduler::Start(Component* owner, Routine routine) {
    auto s = std::make_shared<RoutineState>();
    Routine::Handle h = routine.release();
    s->root = h;
    s->owner = owner;
    s->id = nextId_++;
    // Must be set before the first resume: the awaitables read the state from the promise.
    h.promise().state = s;
    if (owner) owner->routines_.push_back(s);
    // Runs up to the first real wait, so a routine that never waits is already finished when Start
    // returns.
    Resume(s, h);
    return s;
}

void RoutineScheduler::DestroyFrame(RoutineState& s) {
    if (!s.root) return;
    auto root = s.root;
    // Cleared before the destroy, so a further call finds nothing left to destroy.
    s.root = nullptr;
    // The promise holds a reference to the state; keep the state alive across the destroy.
    root.destroy();
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s, coro::coroutine_handle<> h) {
    // Wait lists can still hold entries of a stopped routine whose frame is gone, so this check
    // comes before the handle is touched.
    if (s->dead || s->finished || !s->root) return;
    std::shared_ptr<RoutineState> keep = s;
    s->running = true;
    // The trampoline: a routine that starts a nested one, or a nested one that ends, leaves the
    // frame to go on with in `next` and suspends; carry on here until the routine really waits.
    for (coro::coroutine_handle<> at = h; at && !s->dead;) {
        // When A awaits a nested B, `next` becomes B; when B ends, it becomes A; when A then waits
        // for seconds, it stays null and the loop stops.
        s->next = nullptr;
        at.resume();
        at = s->next;
    }
    s->next = nullptr;
    s->running = false;
    if (s->root && s->root.done()) {
        Finish(s);
    } else if (s->dead) {
        // Kill leaves a running frame alone, since its code is still executing; it is destroyed
        // here, once control has come back.
        DestroyFrame(*s);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    s->finished = true;
    RemoveFromOwner(*s);
    DestroyFrame(*s);
    s->owner = nullptr;
    // Moved out before any waiter runs. Unlike the waiters of a killed routine, these go on at
    // once, inside this call.
    auto waiters = std::move(s->waiters);
    for (auto& [h, ws] : waiters) Resume(ws, h);
}

void RoutineScheduler::Kill(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->dead || s->finished) return;
    s->dead = true;
    RemoveFromOwner(*s);
    s->owner = nullptr;
    if (!s->running) DestroyFrame(*s);
    // Whoever waits for a stopped routine goes on in the next routine phase.
    for (auto& [h, ws] : s->waiters) AddNextFrameWait(h, ws);
    s->waiters.clear();
}

void RoutineScheduler::AddSecondsWait(coro::coroutine_handle<> h, std::shared_ptr<RoutineState> s,
                                      double at) {
    // The last field records the frame in which the wait began; ResumeFrameWaits compares it with
    // the current one.
    frameWaits_.push_back({std::move(s), h, at, Time::frameCount()});
}

void RoutineScheduler::AddNextFrameWait(coro::coroutine_handle<> h,
                                        std::shared_ptr<RoutineState> s) {
    // Minus infinity makes the time condition no obstacle, so only the frame mark decides: a wait
    // filed in frame 7 can resume from frame 8.
    frameWaits_.push_back(
        {std::move(s), h, -std::numeric_limits<double>::infinity(), Time::frameCount()});
}

void RoutineScheduler::AddEndOfFrameWait(coro::coroutine_handle<> h,
                                         std::shared_ptr<RoutineState> s) {
    endOfFrameWaits_.push_back({std::move(s), h, 0, Time::frameCount()});
}

void RoutineScheduler::AddPhysicsWait(coro::coroutine_handle<> h, std::shared_ptr<RoutineState> s) {
    physicsWaits_.push_back({std::move(s), h, 0, Time::physicsStepCount()});
}

void RoutineScheduler::ResumeFrameWaits() {
    // Resuming may add waits; those go to the fresh list and are looked at next frame.
    scratch_.clear();
    scratch_.swap(frameWaits_);
    keep_.clear();
    const long long frame = Time::frameCount();
    const double now = Time::time();
    for (Entry& e : scratch_) {
        if (e.state->dead || e.state->finished) continue;
        // Both conditions must hold, so even a wait of zero seconds lasts until a later frame.
        if (e.mark < frame && Time::IsDue(now, e.at)) {
            Resume(e.state, e.handle);
        } else {
            keep_.push_back(std::move(e));
        }
    }
    // Entries still waiting go ahead of those added during the loop, so older waits keep their
    // place in the order.
    if (!keep_.empty()) {
        keep_.insert(keep_.end(), std::make_move_iterator(frameWaits_.begin()),
                     std::make_move_iterator(frameWaits_.end()));
        frameWaits_.swap(keep_);
    }
    keep_.clear();
    scratch_.clear();
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    std::vector<Entry> due;
    // Swapped out so that a routine waiting for the frame end again lands in the emptied list, to
    // be resumed by the next call and not by this loop.
    due.swap(endOfFrameWaits_);
    for (Entry& e : due) Resume(e.state, e.handle);
}

void RoutineScheduler::ResumePhysicsWaits() {
    std::vector<Entry> due;
    due.swap(physicsWaits_);
    const long long step = Time::physicsStepCount();
    for (Entry& e : due) {
        if (e.state->dead || e.state->finished) continue;
        // The mark counts physics steps here, not frames: a wait filed at step 4 resumes once the
        // count reaches 5.
        if (e.mark < step)
            Resume(e.state, e.handle);
        else
            physicsWaits_.push_back(std::move(e));
    }
}

void RoutineScheduler::Clear() {
    auto kill = [&](std::vector<Entry>& v) {
        for (Entry& e : v) Kill(e.state);
        v.clear();
    };
    kill(frameWaits_);
    kill(endOfFrameWaits_);
    kill(physicsWaits_);
}

size_t RoutineScheduler::waitingCount() const {
    return frameWaits_.size() + endOfFrameWaits_.size() + physicsWaits_.size();
}

// ---- awaitables ---------------------------------------------------------------------------

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // The due time is fixed at suspension: Wait(0.5) at time 2.0 is due at 2.5.
    Sched().AddSecondsWait(h, h.promise().state, Time::time() + seconds);
}
void WaitNextFrame::await_suspend(Routine::Handle h) const {
    Sched().AddNextFrameWait(h, h.promise().state);
}
void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    Sched().AddEndOfFrameWait(h, h.promise().state);
}
void WaitNextPhysicsStep::await_suspend(Routine::Handle h) const {
    Sched().AddPhysicsWait(h, h.promise().state);
}
void RoutineHandle::await_suspend(Routine::Handle caller) const {
    // await_ready has just found the target running, so the lock yields a state here.
    auto target = state_.lock();
    target->waiters.emplace_back(caller, caller.promise().state);
}

}  // namespace pf
