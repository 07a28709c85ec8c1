/*
 * Runs whole frames of the engine over small object trees and checks when lifecycle callbacks
 * fire, when destroyed objects vanish, and how references, invokes and lookups behave around that.
 * Several tests attach a Recorder, which writes "object.Callback" lines into the shared journal j;
 * the test then advances time with Frames and compares, orders or counts those lines. Each frame
 * lasts 1/60 s, so the expected frame and step counts follow from that. The journal keeps growing
 * through a test, so a count covers everything since the start or the last clear.
 */
#include "tests/platform/core/fixture.hpp"

#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"

namespace pf::test {

TEST_F(EngineTest, InstantiationWakesTheWholeTreeAndStartsBeforeTheFirstUpdate) {
    Template t("Prefabs/Pair", [&](SceneObject& root) {
        root.AddComponent<Recorder>(&j);
        SceneObject* child = CreateObject("child", &root.transform());
        child->AddComponent<Recorder>(&j);
        // Nothing wakes while the tree is still being built.
        j.add("built");
    });
    SceneObject* root = Instantiate(t, {1, 2, 0}, Quaternion::identity());
    ASSERT_NE(root, nullptr);
    // The object is named after the last part of the template path "Prefabs/Pair".
    EXPECT_EQ(root->name(), "Pair");
    // The order is parent before child, with each component's OnEnable straight after its own
    // Awake. It is not all Awakes first and then all OnEnables.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"built", "Pair.Awake", "Pair.OnEnable",
                                                 "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(root->transform().position(), Vector3(1, 2, 0));
    Frames(1);
    EXPECT_LT(j.indexOf("Pair.Start"), j.indexOf("Pair.Update"));
    // Compared with the parent's Update on purpose: every Start in the tree must be over before
    // any Update runs, not just the Start of the same object.
    EXPECT_LT(j.indexOf("child.Start"), j.indexOf("Pair.Update"));
    EXPECT_EQ(j.count("Pair.Start"), 1);
    Frames(2);
    EXPECT_EQ(j.count("Pair.Start"), 1);
    // One frame above and two here make three updates, while Start stays at one.
    EXPECT_EQ(j.count("Pair.Update"), 3);
}

TEST_F(EngineTest, FrameRunsItsPhasesInOrder) {
    CreateObject("a")->AddComponent<Recorder>(&j);
    Frames(1);  // 1/60 s: no fixed step yet
    EXPECT_FALSE(j.has("a.FixedUpdate"));
    // Drops the wake, start and first update lines so that the exact comparison below sees the
    // second frame alone.
    j.lines.clear();
    Frames(1);  // 2/60 s: one step is due
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    j.lines.clear();
    Frames(58);  // one second in all: 50 steps
    // Fifty steps in one second means a step of 0.02 s. The last one falls due right at 1.0 s, on
    // frame 60, so rounding in the summed frame times must not lose it.
    EXPECT_EQ(Time::physicsStepCount(), 50);
    EXPECT_EQ(Time::frameCount(), 60);
    EXPECT_NEAR(Time::time(), 1.0, 1e-9);
}

TEST_F(EngineTest, DestroyedObjectReadsAsNoneAndNeverUpdatesAgain) {
    // Destroys its victim from inside an update pass and notes whether the reference still holds
    // straight afterwards. Once the frame is over the reference reads as none, so later updates do
    // nothing.
    struct Killer : Component {
        Ref<SceneObject> victim;
        bool sawAliveAfterDestroy = false;
        void Update() override {
            if (victim) {
                SceneObject* v = victim.get();
                Destroy(v);
                // Deferred: still there for the rest of this pass.
                sawAliveAfterDestroy = static_cast<bool>(victim);
            }
        }
    };
    SceneObject* victim = CreateObject("victim");
    victim->AddComponent<Recorder>(&j);
    SceneObject* child = CreateObject("child", &victim->transform());
    child->AddComponent<Recorder>(&j);
    // Nobody destroys the child directly; this reference shows that it goes together with its
    // parent.
    Ref<SceneObject> childRef = child;
    Killer* k = CreateObject("killer")->AddComponent<Killer>();
    k->victim = victim;
    Frames(1);
    EXPECT_TRUE(k->sawAliveAfterDestroy);
    EXPECT_EQ(k->victim, nullptr);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(j.has("victim.OnDisable"));
    EXPECT_TRUE(j.has("child.OnDestroy"));
    // The victim was created before the killer and may have updated in the frame that destroyed
    // it. The count is therefore read here instead of being assumed, and only has to stay the
    // same.
    int updates = j.count("victim.Update");
    Frames(3);
    EXPECT_EQ(j.count("victim.Update"), updates);
    // Only the killer is left, so victim and child no longer count as objects.
    EXPECT_EQ(ObjectCount(), 1u);
}

// References read the object table in place: they must follow it when it grows (and moves),
// and one whose slot went to a later object must still read as none.
TEST_F(EngineTest, ReferencesSurviveTheTableGrowingAndASlotReused) {
    SceneObject* first = CreateObject("first");
    Ref<SceneObject> firstRef = first;
    SceneObject* gone = CreateObject("gone");
    Ref<SceneObject> goneRef = gone;
    Destroy(gone);
    // Destruction is deferred, so a frame has to pass before the slot can be free for the next
    // object.
    Frames(1);
    ASSERT_FALSE(goneRef);
    SceneObject* heir = CreateObject("heir");  // likely takes the freed slot
    Ref<SceneObject> heirRef = heir;
    std::vector<Ref<SceneObject>> many;
    // Creating 5000 objects forces the table to grow while firstRef, heirRef and the references
    // already in the vector are in use.
    for (int i = 0; i < 5000; ++i) many.emplace_back(CreateObject("n" + std::to_string(i)));
    EXPECT_EQ(firstRef.get(), first);
    EXPECT_EQ(heirRef.get(), heir);
    EXPECT_FALSE(goneRef);
    // A stride of 997 samples indexes 0, 997, 1994, 2991, 3988 and 4985, spread over the whole
    // range.
    for (size_t i = 0; i < many.size(); i += 997) ASSERT_TRUE(many[i]) << i;
    EXPECT_EQ(many.back()->name(), "n4999");
}

TEST_F(EngineTest, DelayedDestroyWaitsItsTime) {
    SceneObject* o = CreateObject("o");
    Ref<SceneObject> r = o;
    // Due at 0.5 s, which is exactly 30 frames. The object must outlive frame 29 and be gone after
    // frame 30, so reaching the due time counts as due.
    Destroy(o, 0.5);
    Frames(29);  // 0.483 s
    EXPECT_TRUE(r);
    Frames(1);  // 0.5 s
    EXPECT_FALSE(r);
}

TEST_F(EngineTest, ActivationDrivesEnableDisableAndDefersAwake) {
    SceneObject* parent = CreateObject("parent");
    parent->SetActive(false);
    // The child's own flag stays true; it is inactive only because its parent is. That is why
    // activeSelf and activeInHierarchy differ below.
    SceneObject* child = CreateObject("child", &parent->transform());
    child->AddComponent<Recorder>(&j);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(j.lines.empty());  // Awake waits for the first activation
    Frames(1);
    EXPECT_TRUE(j.lines.empty());
    parent->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"child.Awake", "child.OnEnable"}));
    // Activation gives Awake and OnEnable at once, inside SetActive, but Start has to wait for a
    // frame.
    Frames(1);
    EXPECT_TRUE(j.has("child.Start"));
    parent->SetActive(false);
    EXPECT_TRUE(j.has("child.OnDisable"));
    EXPECT_EQ(Find("child"), nullptr);  // find sees active objects only
    EXPECT_EQ(parent->transform().Find("child"), &child->transform());  // a path sees inactive ones
    int updates = j.count("child.Update");
    Frames(2);
    EXPECT_EQ(j.count("child.Update"), updates);
    // A second activation repeats OnEnable only. Awake and Start happen once in a component's
    // life, however often it is switched off and on.
    parent->SetActive(true);
    EXPECT_EQ(j.count("child.OnEnable"), 2);
    EXPECT_EQ(j.count("child.Awake"), 1);
    EXPECT_EQ(j.count("child.Start"), 1);
}

TEST_F(EngineTest, DisabledComponentSkipsUpdatesAndIsStartedWhenEnabled) {
    SceneObject* o = CreateObject("o");
    auto* r = o->AddComponent<Recorder>(&j);
    // Disabled before its first frame, so the component is awake but has not started. Start is
    // held back, not lost: it runs in the first frame after enabling, ahead of that frame's
    // Update.
    r->SetEnabled(false);
    EXPECT_TRUE(j.has("o.OnDisable"));
    Frames(2);
    EXPECT_TRUE(j.has("o.Awake"));
    EXPECT_FALSE(j.has("o.Start"));
    EXPECT_FALSE(j.has("o.Update"));
    r->SetEnabled(true);
    Frames(1);
    EXPECT_EQ(j.count("o.Start"), 1);
    EXPECT_EQ(j.count("o.Update"), 1);
}

TEST_F(EngineTest, InvokeCallsANamedMethodAfterItsDelay) {
    struct Target : Component {
        // Refers to a counter owned by the test, which can still be read after the component has
        // been destroyed.
        int& calls;
        double at = -1;
        explicit Target(int& c) : calls(c) {}
        void Awake() override {
            // Invoke finds its method by name, so the name must be bound before the first Invoke.
            // Awake does that while the component is being added.
            BindMethod("Ring", [this] {
                ++calls;
                at = Time::time();
            });
        }
    };
    int calls = 0;
    auto* t = CreateObject("t")->AddComponent<Target>(calls);
    t->Invoke("Ring", 0.25);
    EXPECT_TRUE(t->IsInvoking("Ring"));
    // 14 frames make 0.233 s, still short of the 0.25 s delay.
    Frames(14);
    EXPECT_EQ(t->calls, 0);
    Frames(2);
    EXPECT_EQ(t->calls, 1);
    EXPECT_NEAR(t->at, 0.25, 1e-6);  // frame 15 of 1/60 s
    t->Invoke("Ring", 0.1);
    t->CancelInvoke("Ring");
    // 20 frames make 0.333 s, well past the 0.1 s delay, so a call that survived the cancel would
    // show up here.
    Frames(20);
    EXPECT_EQ(t->calls, 1);
    // An invoke on a destroyed component never fires.
    t->Invoke("Ring", 0.1);
    Destroy(&t->sceneObject());
    Frames(20);
    // Reads the local counter, not t->calls, because t has been destroyed by now.
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, FindsByNameTagTypeAndCountsObjects) {
    struct Marker : Component {};
    SceneObject* a = CreateObject("ball");
    SceneObject* b = CreateObject("ball");
    SceneObject* c = CreateObject("cell");
    a->SetTag("red");
    b->SetTag("red");
    c->SetTag("Mesh");
    c->AddComponent<Marker>();
    // Two objects share this name; the one created first is returned.
    EXPECT_EQ(Find("ball"), a);
    b->SetActive(false);
    EXPECT_EQ(FindObjectsWithTag("red"), std::vector<SceneObject*>{a});
    b->SetActive(true);
    // After b is active again both are listed, in the order they were created.
    EXPECT_EQ(FindObjectsWithTag("red"), (std::vector<SceneObject*>{a, b}));
    EXPECT_EQ(FindWithTag("Mesh"), c);
    EXPECT_EQ(FindObjectOfType<Marker>(), c->GetComponent<Marker>());
    EXPECT_EQ(ObjectCount(), 3u);
    EXPECT_EQ(AllObjects().size(), 3u);
    // A refused layer leaves the old value, here 0, in place; it is not clamped to 31.
    c->SetLayer(40);  // refused
    EXPECT_EQ(c->layer(), 0);
    c->SetLayer(31);
    EXPECT_EQ(c->layer(), 31);
}

}  // namespace pf::test
