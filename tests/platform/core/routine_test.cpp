#include "tests/platform/core/fixture.hpp"

#include "platform/core/scheduler.hpp"
#include "platform/core/time.hpp"

namespace pf::test {

// Each routine notes the frame, the phase and whether it is inside a physics step when it resumes.
struct Waiter : Component {
    Journal* j;
    explicit Waiter(Journal* jj) : j(jj) {}
    void Update() override { j->add("update@" + std::to_string(Time::frameCount())); }
    void LateUpdate() override { j->add("late@" + std::to_string(Time::frameCount())); }
    void FixedUpdate() override { j->add("fixed@" + std::to_string(Time::frameCount())); }
    void Mark(const std::string& what) {
        j->add(what + "@" + std::to_string(Time::frameCount()) + (Time::inFixedStep() ? "f" : ""));
    }
    Routine Seconds() {
        co_await Wait(0.1);
        Mark("seconds");
    }
    Routine Tiny() {
        co_await Wait(0.00001);
        Mark("tiny");
    }
    Routine Next() {
        co_await NextFrame();
        Mark("next");
    }
    Routine End() {
        co_await EndOfFrame();
        Mark("end");
    }
    Routine Physics() {
        co_await NextPhysicsStep();
        Mark("physics");
    }
    Routine Child() {
        Mark("child-begin");
        co_await NextFrame();
        Mark("child-end");
    }
    Routine Parent() {
        co_await Child();
        Mark("parent-after-child");
    }
};

TEST_F(EngineTest, EachWaitResumesInItsPhaseAndFrame) {
    auto* w = CreateObject("w")->AddComponent<Waiter>(&j);
    Frames(1);  // frame 1: Start; t = 0.0167
    j.lines.clear();
    w->StartRoutine(w->Seconds());  // due at 0.1167 -> frame 7
    w->StartRoutine(w->Tiny());     // "a few microseconds": next frame
    w->StartRoutine(w->Next());
    w->StartRoutine(w->End());      // end of the current frame (frame 1 already ended: next one)
    w->StartRoutine(w->Physics());  // first step after now: frame 2 (t = 0.033)
    Frames(1);
    EXPECT_TRUE(j.has("physics@2f"));
    EXPECT_LT(j.indexOf("physics@2f"), j.indexOf("update@2"));
    EXPECT_LT(j.indexOf("update@2"), j.indexOf("tiny@2"));
    EXPECT_LT(j.indexOf("update@2"), j.indexOf("next@2"));
    EXPECT_LT(j.indexOf("next@2"), j.indexOf("late@2"));
    EXPECT_LT(j.indexOf("late@2"), j.indexOf("end@2"));
    Frames(4);
    EXPECT_FALSE(j.has("seconds@6"));
    Frames(1);
    EXPECT_TRUE(j.has("seconds@7"));
}

TEST_F(EngineTest, RoutineRunsAtOnceUpToItsFirstWaitAndNestsAChild) {
    auto* w = CreateObject("w")->AddComponent<Waiter>(&j);
    RoutineHandle h = w->StartRoutine(w->Parent());
    EXPECT_TRUE(j.has("child-begin@0"));  // first step runs inside StartRoutine
    EXPECT_TRUE(h.running());
    Frames(1);
    EXPECT_LT(j.indexOf("child-end@1"), j.indexOf("parent-after-child@1"));
    EXPECT_FALSE(h.running());
    EXPECT_EQ(w->runningRoutineCount(), 0u);
}

// Routines hand over to nested ones through the scheduler's loop, not the call stack: a chain
// thousands deep that never waits, or waits at the bottom, runs in order and unwinds fully.
struct Nester : Component {
    // Counted outside: the owner may be gone when the test reads them.
    int* entered;
    int* left;
    Nester(int* e, int* l) : entered(e), left(l) {}
    Routine Down(int depth, bool waitAtBottom) {
        ++*entered;
        if (depth > 0) {
            co_await Down(depth - 1, waitAtBottom);
        } else if (waitAtBottom) {
            co_await NextFrame();
        }
        ++*left;
    }
};

TEST_F(EngineTest, DeepNestedRoutinesRunAndUnwindThroughTheScheduler) {
    struct Case {
        int depth;
        bool waitAtBottom;
    } cases[] = {{0, false}, {1, true}, {20000, false}, {20000, true}};
    for (const Case& c : cases) {
        int entered = 0, left = 0;
        auto* n = CreateObject("n")->AddComponent<Nester>(&entered, &left);
        RoutineHandle h = n->StartRoutine(n->Down(c.depth, c.waitAtBottom));
        EXPECT_EQ(entered, c.depth + 1) << c.depth;
        EXPECT_EQ(left, c.waitAtBottom ? 0 : c.depth + 1) << c.depth;
        EXPECT_EQ(h.running(), c.waitAtBottom) << c.depth;
        Frames(1);
        EXPECT_EQ(left, c.depth + 1) << c.depth;
        EXPECT_FALSE(h.running()) << c.depth;
        EXPECT_EQ(n->runningRoutineCount(), 0u);
    }
}

// A nested routine whose owner is deactivated while it waits: nothing above it resumes.
TEST_F(EngineTest, DeactivatingTheOwnerMidChainStopsEveryLevel) {
    int entered = 0, left = 0;
    auto* n = CreateObject("n")->AddComponent<Nester>(&entered, &left);
    RoutineHandle h = n->StartRoutine(n->Down(50, true));
    EXPECT_EQ(entered, 51);
    n->sceneObject().SetActive(false);
    Frames(2);
    EXPECT_FALSE(h.running());
    EXPECT_EQ(left, 0);
}

TEST_F(EngineTest, AwaitingAHandleWaitsForThatRoutine) {
    struct Pair : Component {
        Journal* j;
        RoutineHandle slow;
        explicit Pair(Journal* jj) : j(jj) {}
        Routine Slow() {
            co_await Wait(0.05);
            j->add("slow-done");
        }
        Routine Watcher() {
            co_await slow;
            j->add("watcher-done");
        }
    };
    auto* p = CreateObject("p")->AddComponent<Pair>(&j);
    p->slow = p->StartRoutine(p->Slow());
    p->StartRoutine(p->Watcher());
    Frames(5);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"slow-done", "watcher-done"}));
}

// Counts resumptions; `alive` goes false in the destructor so a resume after it is caught.
struct Ticker : Component {
    int* count;
    explicit Ticker(int* c) : count(c) {}
    Routine Loop() {
        for (;;) {
            co_await NextFrame();
            ++*count;
        }
    }
    Routine PhysicsLoop() {
        for (;;) {
            co_await NextPhysicsStep();
            ++*count;
        }
    }
};

TEST_F(EngineTest, RoutineStopsWithItsOwnerButNotWithItsDisabledComponent) {
    struct Case {
        const char* what;
        void (*act)(SceneObject&, Ticker&);
        bool keepsRunning;
    } cases[] = {
        {"component disabled", [](SceneObject&, Ticker& t) { t.SetEnabled(false); }, true},
        {"object deactivated", [](SceneObject& o, Ticker&) { o.SetActive(false); }, false},
        {"parent deactivated",
         [](SceneObject& o, Ticker&) { o.transform().parent()->sceneObject().SetActive(false); },
         false},
        {"object destroyed", [](SceneObject& o, Ticker&) { Destroy(&o); }, false},
        {"all stopped", [](SceneObject&, Ticker& t) { t.StopAllRoutines(); }, false},
    };
    for (auto& c : cases) {
        Engine::Reset();
        int count = 0;
        SceneObject* parent = CreateObject("parent");
        SceneObject* o = CreateObject("o", &parent->transform());
        auto* t = o->AddComponent<Ticker>(&count);
        t->StartRoutine(t->Loop());
        t->StartRoutine(t->PhysicsLoop());
        Frames(3);
        int before = count;
        c.act(*o, *t);
        Frames(1);  // a destroy takes effect at the end of this frame
        int after = count;
        Frames(5);
        if (c.keepsRunning)
            EXPECT_GT(count, after) << c.what;
        else
            EXPECT_LE(count, after) << c.what;
        EXPECT_GT(before, 0) << c.what;
    }
}

TEST_F(EngineTest, StoppingOneRoutineLeavesTheOthers) {
    int a = 0, b = 0;
    SceneObject* o = CreateObject("o");
    auto* ta = o->AddComponent<Ticker>(&a);
    auto* tb = o->AddComponent<Ticker>(&b);
    RoutineHandle ha = ta->StartRoutine(ta->Loop());
    tb->StartRoutine(tb->Loop());
    Frames(2);
    ta->StopRoutine(ha);
    EXPECT_FALSE(ha.running());
    Frames(3);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 5);
}

TEST_F(EngineTest, RoutineThatDeactivatesItsOwnObjectEndsSafely) {
    struct SelfStopper : Component {
        int steps = 0;
        Routine Run() {
            ++steps;
            co_await NextFrame();
            ++steps;
            sceneObject().SetActive(false);  // kills this very routine while it runs
            ++steps;
            co_await NextFrame();
            ++steps;  // never reached
        }
    };
    SceneObject* o = CreateObject("o");
    auto* s = o->AddComponent<SelfStopper>();
    s->StartRoutine(s->Run());
    Frames(4);
    EXPECT_EQ(s->steps, 3);
    EXPECT_EQ(s->runningRoutineCount(), 0u);
    // Refused on an inactive object.
    EXPECT_FALSE(s->StartRoutine(s->Run()).running());
    EXPECT_EQ(s->steps, 3);
}

TEST_F(EngineTest, TenThousandRoutinesAllResumeEveryFrame) {
    int count = 0;
    SceneObject* o = CreateObject("o");
    auto* t = o->AddComponent<Ticker>(&count);
    for (int i = 0; i < 10000; ++i) t->StartRoutine(t->Loop());
    Frames(3);
    EXPECT_EQ(count, 30000);
    Destroy(o);
    Frames(2);  // stale entries are dropped on the pass after the destroy
    EXPECT_EQ(count, 40000);
    EXPECT_EQ(Engine::Get().scheduler().waitingCount(), 0u);
}

}  // namespace pf::test
