#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() { for (;;) { Toggle(); co_await Wait(0.5); } }
//   StartRoutine(Blink());
//
// Awaitables: Wait(seconds), NextFrame(), EndOfFrame(), NextPhysicsStep(), another Routine
// (runs nested, the caller resumes when it ends) and a RoutineHandle (waits for a routine
// started elsewhere). A routine never resumes after its owner is destroyed or deactivated.
//
// g++ 12 double-frees in some coroutine shapes: never co_await inside a braced initialiser,
// never put a lambda prvalue inside a co_await expression, never write a capturing coroutine
// lambda.
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/coro.hpp"

namespace pf {

class Component;

// Shared by a started routine and everything nested in it.
struct RoutineState {
    coro::coroutine_handle<> root;
    Component* owner = nullptr;
    uint64_t id = 0;
    bool running = false;  // inside resume(): must not be destroyed now
    bool dead = false;     // stopped, or its owner went away
    bool finished = false;
    // The next frame to run in this routine: a nested routine just started, or the caller of
    // one that just ended. The scheduler resumes it from a loop instead of a tail call, which
    // clang 14 for wasm cannot make (no symmetric transfer without the tail-call feature).
    coro::coroutine_handle<> next;
    // Routines waiting (through a RoutineHandle) for this one to end.
    std::vector<std::pair<coro::coroutine_handle<>, std::shared_ptr<RoutineState>>> waiters;
};

class Routine {
  public:
    struct promise_type {
        std::shared_ptr<RoutineState> state;
        coro::coroutine_handle<> continuation;  // the routine awaiting this one as nested

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation && p.state) p.state->next = p.continuation;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    bool valid() const { return static_cast<bool>(h_); }
    Handle release() {
        Handle h = h_;
        h_ = nullptr;
        return h;
    }

    // Awaiting a Routine runs it nested: it starts at once and the caller resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    void await_suspend(Handle caller) noexcept {
        auto& state = caller.promise().state;
        h_.promise().state = state;
        h_.promise().continuation = caller;
        state->next = h_;
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// Names a started routine; empty when the start was refused. Awaitable: waits until it ends.
class RoutineHandle {
  public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->dead && !s->finished;
    }
    explicit operator bool() const { return running(); }
    std::shared_ptr<RoutineState> state() const { return state_.lock(); }

    bool await_ready() const noexcept { return !running(); }
    void await_suspend(Routine::Handle caller) const;
    void await_resume() const noexcept {}

  private:
    std::weak_ptr<RoutineState> state_;
};

// Awaitables handed to the scheduler.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resumes in the routine phase of a later frame once `seconds` of game time have passed.
inline WaitSeconds Wait(double seconds) {
    return {seconds};
}
inline WaitNextFrame NextFrame() {
    return {};
}
inline WaitEndOfFrame EndOfFrame() {
    return {};
}
inline WaitNextPhysicsStep NextPhysicsStep() {
    return {};
}

}  // namespace pf
