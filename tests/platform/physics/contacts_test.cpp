#include <functional>

#include "tests/platform/physics/fixture.hpp"

namespace pf::test {

namespace {
// Runs an action on the first trigger or collision contact it hears of.
class OnFirstContact : public Component {
  public:
    explicit OnFirstContact(std::function<void()> fn) : fn_(std::move(fn)) {}
    void OnTriggerEnter2D(Collider2D&) override { Fire(); }
    void OnCollisionEnter2D(Collision2D&) override { Fire(); }

  private:
    void Fire() {
        if (fn_) std::exchange(fn_, nullptr)();
    }
    std::function<void()> fn_;
};
}  // namespace

// A pad the ball sits in (trigger) or a floor it lands on (solid): one begin on each side,
// then one persist per step while touching, and one end when they part.
TEST_F(PhysicsTest, TriggerAndSolidContactsBeginOnceAndPersistWhileTouching) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        Engine::Reset();
        Journal j;
        const std::string kind = trigger ? "Trigger" : "Collision";
        BoxCollider2D* pad = Box("pad", {0, 0}, {10, 1});
        pad->SetTrigger(trigger);
        auto* padLog = pad->sceneObject().AddComponent<ContactLog>(&j);
        padLog->SetEnabled(false);  // disabled components hear contacts all the same
        Rigidbody2D* ball = Ball("ball", {0, trigger ? 0.0f : 2.0f});
        if (trigger) ball->SetGravityScale(0);
        auto* ballLog = ball->sceneObject().AddComponent<ContactLog>(&j);

        Steps(50);
        EXPECT_EQ(j.count("ball." + kind + "Enter:pad"), 1);
        EXPECT_EQ(j.count("pad." + kind + "Enter:ball"), 1);
        int stays = j.count("ball." + kind + "Stay:pad");
        EXPECT_GT(stays, 10);
        Steps(5);
        EXPECT_EQ(j.count("ball." + kind + "Stay:pad"), stays + 5);
        EXPECT_EQ(j.count("pad." + kind + "Stay:ball"), stays + 5);
        EXPECT_EQ(j.countPrefix("ball." + kind + "Exit"), 0);

        if (!trigger) {
            const Collision2D& seen = ballLog->lastEnter;
            EXPECT_EQ(seen.collider, pad);
            EXPECT_EQ(seen.otherCollider, ball->sceneObject().GetComponent<Collider2D>());
            EXPECT_EQ(seen.gameObject, &pad->sceneObject());
            EXPECT_EQ(seen.rigidbody, nullptr);
            EXPECT_GT(seen.relativeVelocity.y, 4);  // it fell about 1.25 units
            ASSERT_FALSE(seen.contacts.empty());
            EXPECT_NEAR(seen.contacts[0].y, 0.5f, 0.02f);
            EXPECT_EQ(padLog->lastEnter.rigidbody, ball);
            EXPECT_LT(padLog->lastEnter.relativeVelocity.y, -4);
        }

        ball->SetGravityScale(0);
        ball->SetVelocity({0, 0});
        ball->transform().SetPosition({0, 5});
        Steps(5);
        EXPECT_EQ(j.count("ball." + kind + "Exit:pad"), 1);
        EXPECT_EQ(j.count("pad." + kind + "Exit:ball"), 1);
        EXPECT_EQ(j.count("ball." + kind + "Stay:pad"), stays + 5);
    }
}

TEST_F(PhysicsTest, ContactsBeginningInOneStepAllArrive) {
    Physics2D::SetGravity({0, 0});
    Journal j;
    for (const char* name : {"left", "right"}) {
        float x = name[0] == 'l' ? -0.5f : 0.5f;
        auto* pad = Box(name, {x, 0}, {0.6f, 0.6f});
        pad->SetTrigger(true);
        pad->sceneObject().AddComponent<ContactLog>(&j);
    }
    Ball("ball", {0, 0}, 0.5f)->sceneObject().AddComponent<ContactLog>(&j);
    // Two balls meet a floor in the same step.
    Box("floor", {0, -5}, {10, 1})->sceneObject().AddComponent<ContactLog>(&j);
    for (const char* name : {"a", "b"}) {
        Rigidbody2D* rb = Ball(name, {name[0] == 'a' ? -3.0f : 3.0f, -4});
        rb->SetVelocity({0, -5});
        rb->sceneObject().AddComponent<ContactLog>(&j);
    }
    Steps(1);
    for (const char* line : {"ball.TriggerEnter:left", "ball.TriggerEnter:right",
                             "left.TriggerEnter:ball", "right.TriggerEnter:ball"})
        EXPECT_EQ(j.count(line), 1) << line;
    EXPECT_EQ(j.countPrefix("ball.TriggerStay"), 0);  // persisting starts with the next step
    Steps(10);
    for (const char* line : {"a.CollisionEnter:floor", "b.CollisionEnter:floor",
                             "floor.CollisionEnter:a", "floor.CollisionEnter:b"})
        EXPECT_EQ(j.count(line), 1) << line;
}

// A fast ball (15 units a second, 0.3 a step) hears of a touch after the very step in which it
// begins: where it stands then it overlaps the pad, and one step back it did not.
TEST_F(PhysicsTest, ATouchArrivesAfterTheStepInWhichItBegins) {
    struct Case {
        const char* what;
        bool padTrigger, ballTrigger;
    } cases[] = {
        {"trigger pad", true, false},
        {"trigger ball", false, true},
        {"both triggers", true, true},
        {"solid pad", false, false},
    };
    struct Where : Component {
        bool heard = false;
        float x = 0;
        void OnTriggerEnter2D(Collider2D&) override { Note(); }
        void OnCollisionEnter2D(Collision2D&) override { Note(); }
        void Note() {
            if (!heard) x = transform().position().x;
            heard = true;
        }
    };
    constexpr float kRadius = 0.3f, kSpeed = 15, kPadLeft = 4.0f;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        for (float startX : {0.0f, 0.07f, 0.13f, 0.21f}) {
            SCOPED_TRACE(startX);
            Engine::Reset();
            Physics2D::SetGravity({0, 0});
            Box("pad", {kPadLeft + 0.5f, 0}, {1, 4})->SetTrigger(k.padTrigger);
            Rigidbody2D* rb = Ball("ball", {startX, 0}, kRadius);
            rb->sceneObject().GetComponent<CircleCollider2D>()->SetTrigger(k.ballTrigger);
            rb->SetVelocity({kSpeed, 0});
            auto* where = rb->sceneObject().AddComponent<Where>();
            for (int i = 0; i < 40 && !where->heard; ++i) Steps(1);
            ASSERT_TRUE(where->heard);
            const float front = where->x + kRadius;
            EXPECT_GE(front, kPadLeft - 0.02f);
            EXPECT_LT(front - kSpeed * Physics2D::kStep, kPadLeft);
        }
    }
}

// The ball begins touching two pads in one step and switches itself off when it hears of the
// first: nothing more reaches it, and the second pad never hears of it either.
TEST_F(PhysicsTest, ColliderSwitchedOffByAnEarlierCallbackGetsNothingMore) {
    struct Case {
        const char* how;
        void (*off)(SceneObject& ball);
    } cases[] = {
        {"collider disabled",
         [](SceneObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); }},
        {"object deactivated", [](SceneObject& b) { b.SetActive(false); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        Engine::Reset();
        Physics2D::SetGravity({0, 0});
        Journal j;
        for (const char* name : {"left", "right"}) {
            auto* pad = Box(name, {name[0] == 'l' ? -0.5f : 0.5f, 0}, {0.6f, 0.6f});
            pad->SetTrigger(true);
            pad->sceneObject().AddComponent<ContactLog>(&j);
        }
        SceneObject& ball = Ball("ball", {0, 0}, 0.5f)->sceneObject();
        ball.AddComponent<ContactLog>(&j);
        ball.AddComponent<OnFirstContact>([&ball, &k] { k.off(ball); });
        Journal late;  // a component after the one that switches off
        ball.AddComponent<ContactLog>(&late);
        Steps(10);

        EXPECT_TRUE(late.lines.empty());
        ASSERT_EQ(j.countPrefix("ball."), 1);
        const std::string heard = j.count("ball.TriggerEnter:left") == 1 ? "left" : "right";
        EXPECT_EQ(j.count("ball.TriggerEnter:" + heard), 1);
        const std::string other = heard == "left" ? "right" : "left";
        EXPECT_EQ(j.countPrefix(other + "."), 0);
        // The pad of the delivered contact may have heard its begin first; then it hears the end.
        EXPECT_EQ(j.count(heard + ".TriggerEnter:ball"), j.count(heard + ".TriggerExit:ball"));
        EXPECT_EQ(j.countPrefix(heard + ".TriggerStay"), 0);
    }
}

// The floor and the ball in the pad go at the end of a frame while touching; Box2D ends those
// contacts as they go, and nothing reaches the destroyed objects or names them afterwards.
TEST_F(PhysicsTest, ContactsOfDestroyedObjectsAreNotDelivered) {
    Journal j;
    Box("floor", {0, 0}, {10, 1})->sceneObject().AddComponent<ContactLog>(&j);
    Rigidbody2D* ball = Ball("ball", {0, 0.75f});
    ball->sceneObject().AddComponent<ContactLog>(&j);
    auto* pad = Box("pad", {5, 5}, {2, 2});
    pad->SetTrigger(true);
    pad->sceneObject().AddComponent<ContactLog>(&j);
    Rigidbody2D* inPad = Ball("inpad", {5, 5});
    inPad->SetGravityScale(0);
    inPad->sceneObject().AddComponent<ContactLog>(&j);
    Steps(10);
    ASSERT_EQ(j.count("ball.CollisionEnter:floor"), 1);
    ASSERT_EQ(j.count("pad.TriggerEnter:inpad"), 1);

    Destroy(Find("floor"));
    Destroy(&inPad->sceneObject());
    Frames(1);
    j.lines.clear();
    Frames(30);
    for (const std::string& line : j.lines) {
        EXPECT_EQ(line.find("floor"), std::string::npos) << line;
        EXPECT_EQ(line.find("inpad"), std::string::npos) << line;
    }
    EXPECT_LT(ball->transform().position().y, 0);  // the floor is gone
}

// Moving or turning the field's top object carries a static collider two levels down: the
// next query finds it there, and a body that falls on its next place touches it.
TEST_F(PhysicsTest, StaticColliderFollowsAMovedOrTurnedGrandparent) {
    struct Case {
        const char* how;
        void (*first)(Transform& g);
        Vector2 firstPlace;
        void (*second)(Transform& g);
        Vector2 secondPlace;
    } cases[] = {
        {"moved",
         [](Transform& g) {
             g.SetPosition({0, 5});
         },
         {3, 5},
         [](Transform& g) {
             g.SetPosition({-4, -2});
         },
         {-1, -2}},
        {"turned",
         [](Transform& g) {
             g.SetEulerAngles({0, 0, 90});
         },
         {0, 3},
         [](Transform& g) {
             g.SetEulerAngles({0, 0, 180});
         },
         {-3, 0}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.how);
        Engine::Reset();
        Journal j;
        SceneObject* grand = At("field", {0, 0});
        SceneObject* parent = At("row", {0, 0}, &grand->transform());
        CircleCollider2D* cell = Circle("cell", {3, 0}, 0.5f, &parent->transform());
        cell->sceneObject().AddComponent<ContactLog>(&j);
        Frames(3);
        ASSERT_EQ(Physics2D::OverlapPoint({3, 0}), cell);

        k.first(grand->transform());
        EXPECT_EQ(Physics2D::OverlapPoint(k.firstPlace), cell);
        EXPECT_EQ(Physics2D::OverlapPoint({3, 0}), nullptr);

        // No query this time: the step syncs it by itself.
        k.second(grand->transform());
        Ball("ball", k.secondPlace + Vector2{0, 1.5f});
        Frames(60);
        EXPECT_EQ(j.count("cell.CollisionEnter:ball"), 1);
    }
}

// The shot ball joins the field's hierarchy while it touches cells; cells change rows.
TEST_F(PhysicsTest, ReparentingKeepsContactsGoing) {
    Journal j;
    SceneObject* rowA = At("rowA", {0, 0});
    SceneObject* rowB = At("rowB", {0, 0});
    Box("floor", {0, 0}, {10, 1}, &rowA->transform())->sceneObject().AddComponent<ContactLog>(&j);
    Rigidbody2D* ball = Ball("ball", {0, 0.75f});
    ball->sceneObject().AddComponent<ContactLog>(&j);
    Steps(10);
    ASSERT_EQ(j.count("ball.CollisionEnter:floor"), 1);
    ball->transform().SetParent(&rowB->transform());
    Find("floor")->transform().SetParent(&rowB->transform());
    Steps(10);
    EXPECT_EQ(j.count("ball.CollisionEnter:floor"), 1);
    EXPECT_EQ(j.count("floor.CollisionEnter:ball"), 1);
    EXPECT_EQ(j.countPrefix("ball.CollisionExit"), 0);
    EXPECT_GE(j.count("ball.CollisionStay:floor"), 18);
    // Still static where it is: moving its new parent carries it.
    rowB->transform().SetPosition({20, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({20, 0}), Find("floor")->GetComponent<Collider2D>());
}

TEST_F(PhysicsTest, CollisionMatrixAndLayerChangesDecideWhatTouches) {
    constexpr int kBall = 9, kMesh = 10;
    Physics2D::IgnoreLayerCollision(kBall, kMesh);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kMesh, kBall));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBall, kBall));
    Box("floor", {0, 0}, {20, 1})->sceneObject().SetLayer(kMesh);
    auto ball = [](const char* name, float x, int layer) {
        Rigidbody2D* rb = Ball(name, {x, 1.5f});
        rb->sceneObject().SetLayer(layer);
        return &rb->transform();
    };
    Transform* through = ball("through", -6, kBall);
    Transform* lands = ball("lands", 0, 0);
    Frames(60);
    EXPECT_LT(through->position().y, -1);
    EXPECT_NEAR(lands->position().y, 0.75f, 0.02f);

    Physics2D::IgnoreLayerCollision(kBall, kMesh, false);
    Transform* later = ball("later", 6, kBall);
    Frames(60);
    EXPECT_NEAR(later->position().y, 0.75f, 0.02f);

    // A matrix change ends contacts that touch already; so does moving an object to a layer.
    Physics2D::IgnoreLayerCollision(kBall, kMesh);
    Frames(30);
    EXPECT_LT(later->position().y, 0);
    EXPECT_NEAR(lands->position().y, 0.75f, 0.02f);
    lands->sceneObject().SetLayer(kBall);
    Frames(30);
    EXPECT_LT(lands->position().y, 0);
}

}  // namespace pf::test

namespace pf::test {

// A collider's excluded layers end its contacts with them and start none, from either side,
// while other layers still touch it and queries still find it.
TEST_F(PhysicsTest, ExcludedLayersMakeNoContactsButQueriesStillFindTheCollider) {
    constexpr int kPad = 3, kOther = 4;
    Physics2D::SetGravity({0, 0});
    Journal j;
    auto pad = [&](const char* name, int layer) {
        BoxCollider2D* p = Box(name, {0, 0}, {10, 1});
        p->SetTrigger(true);
        p->sceneObject().SetLayer(layer);
        p->sceneObject().AddComponent<ContactLog>(&j);
        return p;
    };
    pad("pad", kPad);
    BoxCollider2D* other = pad("other", kOther);
    Rigidbody2D* ball = Ball("ball", {0, 0});
    ball->sceneObject().AddComponent<ContactLog>(&j);
    auto* circle = ball->sceneObject().GetComponent<CircleCollider2D>();
    Steps(3);
    ASSERT_EQ(j.count("ball.TriggerEnter:pad"), 1);
    ASSERT_EQ(j.count("ball.TriggerEnter:other"), 1);

    circle->SetExcludeLayers(1u << kPad);
    Steps(3);
    EXPECT_EQ(j.count("ball.TriggerExit:pad"), 1);
    EXPECT_EQ(j.count("pad.TriggerExit:ball"), 1);
    const int padStays = j.count("ball.TriggerStay:pad");
    const int otherStays = j.count("ball.TriggerStay:other");
    Steps(5);
    EXPECT_EQ(j.count("ball.TriggerStay:pad"), padStays);
    EXPECT_EQ(j.count("ball.TriggerStay:other"), otherStays + 5);
    EXPECT_EQ(j.countPrefix("ball.TriggerExit:other"), 0);
    EXPECT_FALSE(Physics2D::OverlapCircleAll({0, 0}, 0.1f, 1 << 0).empty());

    // The other side's mask counts as well; clearing both lets the contact begin again.
    other->SetExcludeLayers(1u << 0);
    Steps(3);
    EXPECT_EQ(j.count("ball.TriggerExit:other"), 1);
    circle->SetExcludeLayers(0);
    other->SetExcludeLayers(0);
    Steps(3);
    EXPECT_EQ(j.count("ball.TriggerEnter:pad"), 2);
    EXPECT_EQ(j.count("ball.TriggerEnter:other"), 2);
}

}  // namespace pf::test
