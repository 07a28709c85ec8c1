/*
 * Runs small physics scenes through the engine and checks where bodies end up, how fast they move
 * and which collider a point query finds. The tests build objects with the fixture's helpers,
 * advance time with Frames or Steps, then read transforms, velocities and Physics2D queries. Some
 * queries follow a change with no step between, so they also check that the physics world picks up
 * edits at once. Tests that run several cases reset the engine between them, so bodies from one
 * case cannot touch the next.
 */
#include <cmath>

#include "platform/core/scene.hpp"
#include "tests/platform/physics/fixture.hpp"

namespace pf::test {

TEST_F(PhysicsTest, FallingBodyComesToRestOnAStaticBoxAndKeepsItsDepth) {
    Box("floor", {0, 0}, {10, 1});  // top at 0.5
    Rigidbody2D* ball = Ball("ball", {0.3f, 3}, 0.5f);
    ball->transform().SetPosition({0.3f, 3, 2});
    Frames(180);
    Vector3 p = ball->transform().position();
    // Floor top 0.5 plus radius 0.5 puts the resting centre at y = 1.
    EXPECT_NEAR(p.y, 1.0f, 0.02f);
    EXPECT_NEAR(p.x, 0.3f, 0.01f);
    // The simulation is flat, so the z set through the transform must survive the position
    // updates.
    EXPECT_FLOAT_EQ(p.z, 2);
    EXPECT_LT(ball->velocity().magnitude(), 0.05f);
}

// The wall's material decides: bounciness 1 returns the ball at full speed.
TEST_F(PhysicsTest, BouncinessDecidesWhatIsLeftOfTheSpeedAfterAWall) {
    struct Case {
        float bounciness;
        float expectedVx;
    } cases[] = {{1, -8}, {0, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.bounciness);
        Engine::Reset();
        // Set again after the reset in each pass, so the case does not depend on what a reset does
        // to gravity.
        Physics2D::SetGravity({0, 0});
        BoxCollider2D* wall = Box("wall", {5, 0}, {1, 20});
        wall->SetSharedMaterial({0, k.bounciness});
        Rigidbody2D* ball = Ball("ball", {0, 0});
        ball->SetFreezeRotation(true);
        ball->SetVelocity({8, 3});
        Frames(90);  // reaches the wall after about half a second
        EXPECT_NEAR(ball->velocity().x, k.expectedVx, 0.1f);
        EXPECT_NEAR(ball->velocity().y, 3, 0.05f);
        // The wall's near face is at 5 - 0.5 = 4.5; a centre beyond it would mean the ball
        // tunnelled in.
        EXPECT_LT(ball->transform().position().x, 4.5f);
    }
}

TEST_F(PhysicsTest, ForceActsForOneStepImpulseAtOnceAndMassDividesBoth) {
    Physics2D::SetGravity({0, 0});
    Rigidbody2D* rb = Ball("ball", {0, 0});
    rb->SetMass(2);
    rb->AddForce({10, 0});
    Steps(1);
    // One step of force 10 on mass 2 adds 10 / 2 * 0.02 = 0.1.
    EXPECT_NEAR(rb->velocity().x, 10.0f / 2 * Physics2D::kStep, 1e-5f);
    Steps(5);
    // Still 0.1 after five more steps: a force that stayed on would have brought it to 0.6.
    EXPECT_NEAR(rb->velocity().x, 0.1f, 1e-5f);
    rb->AddForce({4, 0}, ForceMode2D::Impulse);
    // The impulse adds 4 / 2 = 2 with no step run in between.
    EXPECT_NEAR(rb->velocity().x, 2.1f, 1e-5f);
}

TEST_F(PhysicsTest, GravityScaleKinematicAndFrozenRotation) {
    Rigidbody2D* half = Ball("half", {0, 0});
    half->SetGravityScale(0.5f);
    Rigidbody2D* none = Ball("none", {3, 0});
    none->SetGravityScale(0);
    // A kinematic body ignores gravity and passes through static shapes.
    Box("post", {7, 0}, {0.5f, 4});
    Rigidbody2D* kin = Ball("kin", {6, 0});
    kin->SetKinematic(true);
    kin->SetVelocity({2, 0});
    Journal j;
    kin->sceneObject().AddComponent<ContactLog>(&j);
    Steps(50);
    // Fifty steps of 0.02 make one second, so half gravity gives about -4.9, and the kinematic
    // ball at speed 2 goes from x = 6 to 8, straight through the post at 7.
    EXPECT_NEAR(half->velocity().y, -9.81f * 0.5f, 0.01f);
    EXPECT_NEAR(none->transform().position().y, 0, 1e-5f);
    EXPECT_NEAR(kin->transform().position().x, 8, 1e-3f);
    EXPECT_NEAR(kin->transform().position().y, 0, 1e-5f);
    EXPECT_TRUE(j.lines.empty());

    // A box landing on its corner tips over unless its rotation is frozen.
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen);
        Engine::Reset();
        Box("floor", {0, 0}, {10, 1});
        SceneObject* o = At("crate", {0.2f, 2});
        o->transform().SetEulerAngles({0, 0, 30});
        o->AddComponent<BoxCollider2D>(Vector2{1, 1});
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetFreezeRotation(frozen);
        Frames(120);
        float turn = o->transform().eulerAngles().z;
        // The remainder folds the difference into -180 to 180, so an angle that wraps still
        // compares properly: a turn of 350 gives 320, which folds to -40.
        if (frozen)
            EXPECT_NEAR(turn, 30, 1e-3f);
        else
            EXPECT_GT(std::fabs(std::remainder(turn - 30, 360.0f)), 10);
    }
}

// A field ball starts static, falls once it is given a body, and lands in a cell again when
// the body is removed.
TEST_F(PhysicsTest, AddingAndRemovingTheBodyMovesTheCollidersBetweenStaticAndDynamic) {
    SceneObject* shot = At("shot", {0, 5});
    auto* col = shot->AddComponent<CircleCollider2D>(0.5f);
    Frames(10);
    ASSERT_EQ(Physics2D::OverlapPoint({0, 5}), col);
    EXPECT_FLOAT_EQ(shot->transform().position().y, 5);

    auto* rb = shot->AddComponent<Rigidbody2D>();
    Frames(10);
    EXPECT_EQ(col->attachedRigidbody(), rb);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
    float y = shot->transform().position().y;
    EXPECT_LT(y, 4.9f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), col);
    // This point lay inside the disc at its starting height (top at 5.5). Finding nothing here
    // shows that no static copy stayed behind when the body took over the collider.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 5.4f}), nullptr);

    Destroy(rb);
    Frames(1);
    EXPECT_EQ(col->attachedRigidbody(), nullptr);
    // Read after the frame that follows Destroy, so movement up to that point is not mistaken for
    // falling.
    y = shot->transform().position().y;
    Frames(30);
    EXPECT_FLOAT_EQ(shot->transform().position().y, y);  // no longer falls

    shot->transform().SetPosition({2, 0});
    // No frame runs after the move; the query itself has to see the new position, and the old
    // place has to be empty.
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0.4f}), col);
    EXPECT_EQ(Physics2D::OverlapPoint({0, y}), nullptr);
    // It is solid where it is now.
    Journal j;
    Ball("drop", {2, 2}, 0.25f)->sceneObject().AddComponent<ContactLog>(&j);
    Frames(60);
    EXPECT_EQ(j.count("drop.CollisionEnter:shot"), 1);
}

TEST_F(PhysicsTest, ColliderOnAChildRidesOnTheParentsBodyAndTheBodyFollowsItsTransform) {
    Physics2D::SetGravity({0, 0});
    SceneObject* parent = At("parent", {0, 0});
    auto* rb = parent->AddComponent<Rigidbody2D>();
    CircleCollider2D* arm = Circle("arm", {1, 0}, 0.25f, &parent->transform());
    rb->SetVelocity({1, 0});
    Frames(1);
    EXPECT_EQ(arm->attachedRigidbody(), rb);
    EXPECT_EQ(Physics2D::bodyCount(), 1);
    Steps(50);
    // Fifty steps at speed 1 cover exactly 1. A further step would give 1.02, outside the
    // tolerance, so this relies on the single frame above not running a step.
    EXPECT_NEAR(parent->transform().position().x, 1, 1e-3f);
    EXPECT_EQ(Physics2D::OverlapPoint({2, 0}), arm);

    // Game code moves the object: the body goes along and keeps its velocity.
    parent->transform().SetPosition({-5, 3});
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 3}), arm);
    Steps(1);
    EXPECT_NEAR(rb->position().x, -5 + Physics2D::kStep, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);

    // The child moved within the body.
    arm->transform().SetLocalPosition({0, 2});
    // The parent has moved on by a step since it was placed, so its position is read afresh
    // instead of assuming -5.
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(parent->transform().position()) + Vector2{0, 2}),
              arm);
}

// Each change is seen by the very next query at a point just outside the first shape.
TEST_F(PhysicsTest, ShapeChangesAndScaleTakeEffect) {
    struct Case {
        const char* what;
        // Captureless lambdas convert to this plain function pointer. The radius case casts to a
        // circle, which holds because the loop creates nothing else.
        void (*change)(SceneObject& holder, Collider2D& c);
    } cases[] = {
        {"radius",
         [](SceneObject&, Collider2D& c) { static_cast<CircleCollider2D&>(c).SetRadius(1); }},
        {"offset",
         [](SceneObject&, Collider2D& c) {
             c.SetOffset({0.5f, 0});
         }},
        {"parent scale",
         [](SceneObject& holder, Collider2D&) {
             holder.transform().SetLocalScale({2, 2, 1});
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Engine::Reset();
        SceneObject* holder = At("holder", {0, 0});
        CircleCollider2D* c = Circle("c", {0, 0}, 0.5f, &holder->transform());
        // The circle reaches 0.5, so 0.8 is outside. Radius 1 and parent scale 2 both extend it to
        // 1, and offset 0.5 makes it span 0 to 1.
        EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), nullptr);
        k.change(*holder, *c);
        EXPECT_EQ(Physics2D::OverlapPoint({0.8f, 0}), c);
    }
    Engine::Reset();
    BoxCollider2D* box = Box("box", {0, 0}, {1, 1});
    box->transform().SetLocalScale({3, 1, 1});
    // Scale 3 on x gives a half width of 1.5, while the half height stays 0.5.
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0}), box);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.6f}), nullptr);
    box->SetSize({1, 2});
    // Size is set before scaling: the half height becomes 1 with y scale 1.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0.9f}), box);
}

TEST_F(PhysicsTest, WorldSurvivesResetAndSceneChange) {
    Box("floor", {0, 0}, {20, 1});
    // Balls sit one unit apart, 0.01 above their resting height, so they settle without touching
    // each other.
    for (int i = 0; i < 20; ++i) Ball(std::to_string(i) + "b", {-9.0f + i, 0.76f});
    Frames(10);
    // Twenty balls plus one for the static floor, which counts although it was given no
    // Rigidbody2D.
    EXPECT_EQ(Physics2D::bodyCount(), 21);
    Engine::Reset();
    EXPECT_EQ(Physics2D::bodyCount(), 0);

    auto build = [] {
        Box("floor", {0, 0}, {4, 1});
        Ball("ball", {0, 2});
    };
    SceneManager::Register("physics-a", build);
    SceneManager::Register("physics-b", build);
    SceneManager::LoadSceneNow("physics-a");
    Frames(60);
    SceneManager::LoadScene("physics-b");
    Frames(1);
    // One floor and one ball; 4 would mean the first scene's bodies had outlived the change.
    EXPECT_EQ(Physics2D::bodyCount(), 2);
    Frames(120);
    EXPECT_NEAR(Find("ball")->transform().position().y, 0.75f, 0.02f);
}

}  // namespace pf::test
