/*
 * Tests how scene objects hang together: world placement through a chain of parents, changes of
 * parent, lookup by path and the search for components. The tests build small trees with
 * CreateObject, change one transform and compare the results with positions worked out by hand.
 * Frames are run in only one place, after a Destroy; the placement checks expect a change to show
 * at once, with no frame in between.
 */
#include "tests/platform/core/fixture.hpp"

namespace pf::test {

// Compares with a tolerance, since turned positions carry rounding errors.
static void ExpectNear(Vector3 a, Vector3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

TEST_F(EngineTest, WorldPlacementFollowsMovedAndTurnedAncestors) {
    SceneObject* field = CreateObject("-Meshes");
    SceneObject* balls = CreateObject("-Ball", &field->transform());
    SceneObject* ball = CreateObject("ball", &balls->transform());
    ball->transform().SetLocalPosition({1, 0, 0});
    uint64_t v0 = ball->transform().worldVersion();
    ExpectNear(ball->transform().position(), {1, 0, 0}, "start");

    field->transform().SetPosition({0, 2, 0});
    // Checked before position() is asked for again, so the ancestor's move alone must have changed
    // the version.
    EXPECT_NE(ball->transform().worldVersion(), v0);
    ExpectNear(ball->transform().position(), {1, 2, 0}, "moved grandparent");

    uint64_t v1 = ball->transform().worldVersion();
    // The ball's offset (1, 0) turns into (0, 1), which added to the field's (0, 2) gives (0, 3).
    field->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_NE(ball->transform().worldVersion(), v1);
    ExpectNear(ball->transform().position(), {0, 3, 0}, "turned grandparent");
    EXPECT_NEAR(ball->transform().eulerAngles().z, 90, 1e-3);

    // Scaling comes before the turn: (1, 0) grows to (2, 0) and turns into (0, 2), so the ball is
    // at (0, 4).
    field->transform().SetLocalScale({2, 2, 1});
    ExpectNear(ball->transform().position(), {0, 4, 0}, "scaled grandparent");
    ExpectNear(ball->transform().InverseTransformPoint({0, 4, 0}), {0, 0, 0}, "inverse");

    // Setting the world position goes through the whole chain.
    ball->transform().SetPosition({-1, 1, 0});
    ExpectNear(ball->transform().position(), {-1, 1, 0}, "world set");
    // Back through the chain: (-1, 1) less (0, 2) is (-1, -1), turned back by 90 degrees it is
    // (-1, 1), and halved (-0.5, 0.5).
    ExpectNear(ball->transform().localPosition(), {-0.5f, 0.5f, 0}, "local after world set");
}

TEST_F(EngineTest, ReparentingKeepsWorldOrLocalPlacementAsAsked) {
    SceneObject* a = CreateObject("a");
    SceneObject* b = CreateObject("b");
    b->transform().SetPosition({5, 0, 0});
    b->transform().SetLocalRotation(Quaternion::Euler(0, 0, 90));
    SceneObject* x = CreateObject("x");
    x->transform().SetPosition({1, 1, 0});

    // b is at (5, 0) and turned by 90 degrees, so keeping the world placement gives x the local
    // position (1, 4) and a local turn of -90 degrees.
    x->transform().SetParent(&b->transform(), true);
    ExpectNear(x->transform().position(), {1, 1, 0}, "world kept");
    EXPECT_NEAR(x->transform().eulerAngles().z, 0, 1e-3);

    x->transform().SetParent(&a->transform(), false);
    ExpectNear(x->transform().position(), x->transform().localPosition(),
               "local kept under origin");

    // The local (1, 4), carried along from a, turns into (-4, 1) under b and so lands at (1, 1)
    // again.
    x->transform().SetParent(&b->transform(), false);
    Vector3 local = x->transform().localPosition();
    ExpectNear(x->transform().position(), b->transform().TransformPoint(local),
               "local kept under b");

    // Children keep their order; a cycle is refused.
    SceneObject* y = CreateObject("y", &b->transform());
    EXPECT_EQ(b->transform().GetChild(0), &x->transform());
    EXPECT_EQ(b->transform().GetChild(1), &y->transform());
    y->transform().SetSiblingIndex(0);
    EXPECT_EQ(b->transform().GetChild(0), &y->transform());
    // y is b's child, so this would close a loop; b has to stay without a parent.
    b->transform().SetParent(&y->transform());
    EXPECT_EQ(b->transform().parent(), nullptr);
}

TEST_F(EngineTest, ChildPathFindsInactiveDescendants) {
    SceneObject* popup = CreateObject("MenuComplete");
    SceneObject* image = CreateObject("Image", &popup->transform());
    SceneObject* star = CreateObject("Star1", &image->transform());
    star->SetActive(false);
    EXPECT_EQ(popup->transform().Find("Image/Star1"), &star->transform());
    EXPECT_EQ(popup->transform().Find("Image/Star2"), nullptr);
    EXPECT_EQ(popup->transform().Find("Star1"), nullptr);  // direct children only per step
}

TEST_F(EngineTest, ComponentsAreFoundOnTheObjectAndBelow) {
    struct A : Component {};
    struct B : Component {};
    SceneObject* root = CreateObject("root");
    SceneObject* kid = CreateObject("kid", &root->transform());
    auto* b = kid->AddComponent<B>();
    auto* a = root->AddComponent<A>();
    EXPECT_EQ(root->GetComponent<A>(), a);
    EXPECT_EQ(root->GetComponent<B>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<B>(), b);
    EXPECT_EQ(kid->GetComponentInParent<A>(), a);
    // The search below an object passes over inactive ones unless true is given, whereas Find sees
    // them either way.
    kid->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<B>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<B>(true), b);
    Destroy(b);
    // One frame is run so that the removal has taken effect.
    Frames(1);
    EXPECT_EQ(kid->GetComponent<B>(), nullptr);
}

}  // namespace pf::test
