#pragma once
// Keeps the suspended routines and resumes them in their phase of the frame.
#include <memory>
#include <vector>

#include "platform/core/routine.hpp"

namespace pf {

class RoutineScheduler {
  public:
    // Takes the routine, runs it up to its first wait and returns its state (finished if it
    // never waited).
    std::shared_ptr<RoutineState> Start(Component* owner, Routine routine);
    // Stops a routine; its frame is destroyed now, or as soon as it suspends if it is running.
    void Kill(const std::shared_ptr<RoutineState>& state);

    void AddSecondsWait(coro::coroutine_handle<> h, std::shared_ptr<RoutineState> s, double at);
    void AddNextFrameWait(coro::coroutine_handle<> h, std::shared_ptr<RoutineState> s);
    void AddEndOfFrameWait(coro::coroutine_handle<> h, std::shared_ptr<RoutineState> s);
    void AddPhysicsWait(coro::coroutine_handle<> h, std::shared_ptr<RoutineState> s);

    void ResumeFrameWaits();       // after Update
    void ResumeEndOfFrameWaits();  // last in the frame
    void ResumePhysicsWaits();     // after each physics step

    // Destroys every routine (engine reset).
    void Clear();
    size_t waitingCount() const;

  private:
    struct Entry {
        std::shared_ptr<RoutineState> state;
        coro::coroutine_handle<> handle;
        double at;       // seconds waits: resume time
        long long mark;  // frame or physics step of registration
    };
    void Resume(const std::shared_ptr<RoutineState>& s, coro::coroutine_handle<> h);
    void Finish(const std::shared_ptr<RoutineState>& s);
    void DestroyFrame(RoutineState& s);
    static void RemoveFromOwner(RoutineState& s);

    std::vector<Entry> frameWaits_, endOfFrameWaits_, physicsWaits_;
    std::vector<Entry> scratch_, keep_;
    uint64_t nextId_ = 1;
};

}  // namespace pf
