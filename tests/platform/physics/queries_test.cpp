#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "tests/platform/physics/fixture.hpp"

namespace pf::test {

namespace {
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> out;
    for (Collider2D* c : cs) out.push_back(c->name());
    std::sort(out.begin(), out.end());
    return out;
}
// Spelled out: g++ 12 at -O3 warns wrongly about "x" + std::to_string(n).
std::string Named(const char* prefix, int n) {
    std::string s(prefix);
    s += std::to_string(n);
    return s;
}
}  // namespace

// Box2D's tree holds boxes fattened by 0.1: these queries reach the boxes but not the shapes.
TEST_F(PhysicsTest, OverlapQueriesTestTheShapesNotTheirBoxes) {
    Circle("round", {0, 0}, 0.5f);
    BoxCollider2D* diamond = Box("diamond", {3, 0}, {1, 1});
    diamond->transform().SetEulerAngles({0, 0, 45});
    Ball("ball", {-3, 0})->SetGravityScale(0);

    EXPECT_TRUE(Physics2D::OverlapCircleAll({0.65f, 0}, 0.1f).empty());
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.55f, 0}, 0.1f)),
              std::vector<std::string>{"round"});
    // The corner of the diamond's box, far from the diamond itself.
    EXPECT_EQ(Physics2D::OverlapCircle({3.6f, 0.6f}, 0.05f), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.65f, 0}), diamond);
    EXPECT_EQ(Physics2D::OverlapPoint({3.72f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({3.6f, 0.6f}), nullptr);
    // A query reaching over an edge of the diamond from outside.
    EXPECT_EQ(Physics2D::OverlapPoint({3.4f, 0.4f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircle({3.4f, 0.4f}, 0.1f), diamond);
    EXPECT_EQ(Physics2D::OverlapCircle({3.4f, 0.4f}, 0.05f), nullptr);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-1.5f, 0}, 1.3f)),
              (std::vector<std::string>{"ball", "round"}));
    EXPECT_EQ(Names(Physics2D::OverlapPointAll({-3, 0})), std::vector<std::string>{"ball"});
}

// Game rules take the first few finds of a query (the first neighbours, the first free cell): the
// order may not depend on colliders elsewhere in the world, which reshape Box2D's tree.
TEST_F(PhysicsTest, OverlapFindsComeNearestFirstWhateverElseIsInTheWorld) {
    std::vector<std::string> expected;
    for (int i = 0; i < 12; ++i) {
        // A row of balls at growing distance from the query point, made in a scattered order.
        const int k = (i * 5) % 12;
        Circle(Named("b", k), {0.3f * static_cast<float>(k), 0}, 0.1f);
    }
    for (int k = 0; k < 12; ++k) expected.push_back(Named("b", k));
    auto order = [] {
        std::vector<std::string> out;
        for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 4.0f, 1 << 0))
            out.push_back(c->name());
        return out;
    };
    EXPECT_EQ(order(), expected);
    // Colliders on another layer, far away, added and removed: the finds keep their order.
    for (int j = 0; j < 20; ++j) {
        CircleCollider2D* other = Circle(Named("far", j), {1.0f * j, -3}, 0.2f);
        other->sceneObject().SetLayer(12);
        if (j % 3 == 0) Destroy(&other->sceneObject());
        Steps(1);
        EXPECT_EQ(order(), expected) << "after " << j + 1 << " other colliders";
    }
    // Equally near finds come in the order they were made.
    Circle("tie_a", {0, 5}, 0.1f);
    Circle("tie_b", {0, -5}, 0.1f);
    std::vector<std::string> ties;
    for (Collider2D* c : Physics2D::OverlapCircleAll({0, 0}, 5.2f, 1 << 0))
        if (c->name().rfind("tie", 0) == 0) ties.push_back(c->name());
    EXPECT_EQ(ties, (std::vector<std::string>{"tie_a", "tie_b"}));
}

TEST_F(PhysicsTest, LayerMasksAndTheTriggerSettingFilterEveryQuery) {
    for (int layer : {0, 9, 10, 31}) {
        CircleCollider2D* c = Circle(Named("l", layer), {0, 0}, 0.5f);
        c->sceneObject().SetLayer(layer);
        c->SetTrigger(layer == 10);
    }
    struct Case {
        int mask;
        bool triggers;
        std::vector<std::string> found;
    } cases[] = {
        {Physics2D::AllLayers, true, {"l0", "l10", "l31", "l9"}},
        {1 << 9, true, {"l9"}},
        {(1 << 9) | (1 << 10), true, {"l10", "l9"}},
        {static_cast<int>(1u << 31), true, {"l31"}},
        {0, true, {}},
        {Physics2D::AllLayers, false, {"l0", "l31", "l9"}},
        {1 << 10, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "mask " << k.mask << " triggers " << k.triggers);
        Physics2D::queriesHitTriggers = k.triggers;
        EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0.2f, 0}, 0.1f, k.mask)), k.found);
        EXPECT_EQ(Names(Physics2D::OverlapPointAll({0.2f, 0}, k.mask)), k.found);
        std::vector<Collider2D*> crossed;
        for (const RaycastHit2D& h : Physics2D::LinecastAll({-2, 0}, {2, 0}, k.mask))
            crossed.push_back(h.collider);
        EXPECT_EQ(Names(crossed), k.found);
        EXPECT_EQ(Physics2D::OverlapCircle({0.2f, 0}, 0.1f, k.mask) != nullptr, !k.found.empty());
    }
}

// A batch of queries made for a whole field gives what each query would give on its own, in the
// same order: a field of balls (a circle and a box each, one turned), a wall across it, a ball
// moved since the last step, others on another layer or switched off.
TEST_F(PhysicsTest, ABatchOfOverlapQueriesFindsWhatEachQueryFinds) {
    CircleCollider2D* moved = nullptr;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 11; ++col) {
            const Vector2 at{0.67f * static_cast<float>(col) + (row % 2 ? 0.33f : 0.0f),
                             -0.58f * static_cast<float>(row)};
            CircleCollider2D* c = Circle(Named("c", row * 11 + col), at, 0.3f);
            BoxCollider2D* b = Box(Named("b", row * 11 + col), {0, 0}, {0.5f, 0.5f});
            b->transform().SetParent(&c->transform(), false);
            if (col == 3) b->transform().SetEulerAngles({0, 0, 30});
            const int layer = row == 4 ? 10 : 9;
            c->sceneObject().SetLayer(layer);
            b->sceneObject().SetLayer(layer);
            if (row == 2 && col == 5) c->SetEnabled(false);
            if (row == 1 && col == 8) moved = c;
        }
    Box("wall", {3, -1}, {40, 0.2f})->sceneObject().SetLayer(9);
    Physics2D::SyncTransforms();
    Circle(Named("c", 7), {0, 0}, 0.3f);  // not there before: a second ball on the first
    Physics2D::Step();
    moved->transform().SetPosition({1.2f, -0.9f, 0});
    for (int mask : {1 << 9, (1 << 9) | (1 << 10), Physics2D::AllLayers}) {
        const OverlapBatch batch(0.5f, mask);
        for (float x = -0.7f; x < 7.6f; x += 0.29f)
            for (float y = -3.5f; y < 0.7f; y += 0.23f)
                for (float radius : {0.0f, 0.1f, 0.5f}) {
                    SCOPED_TRACE(testing::Message() << "mask " << mask << " at " << x << ", " << y
                                                    << " radius " << radius);
                    ASSERT_EQ(batch.OverlapCircleAll({x, y}, radius),
                              Physics2D::OverlapCircleAll({x, y}, radius, mask));
                }
        // Wider than it was made for: asked of the world itself.
        EXPECT_EQ(batch.OverlapCircleAll({2, -1}, 2),
                  Physics2D::OverlapCircleAll({2, -1}, 2, mask));
    }
}

TEST_F(PhysicsTest, SegmentCastReportsTheColliderHoldingItsStartFirstThenByDistance) {
    // Made out of order, so that creation order cannot pass for distance order.
    for (float x : {6.0f, 2.0f, 8.0f, 4.0f, 0.0f}) Circle(Named("c", int(x)), {x, 0}, 0.5f);
    Box("trigger", {3, 0}, {0.2f, 2})->SetTrigger(true);
    Circle("aside", {5, 3}, 0.5f);

    auto hits = Physics2D::LinecastAll({0, 0}, {10, 0});
    std::vector<std::string> order;
    for (auto& h : hits) order.push_back(h.collider->name());
    EXPECT_EQ(order, (std::vector<std::string>{"c0", "c2", "trigger", "c4", "c6", "c8"}));
    ASSERT_EQ(hits.size(), 6u);
    EXPECT_EQ(hits[0].fraction, 0);
    EXPECT_EQ(hits[0].distance, 0);
    EXPECT_EQ(hits[0].point, Vector2(0, 0));
    EXPECT_EQ(hits[0].normal, Vector2(-1, 0));
    EXPECT_NEAR(hits[1].point.x, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[1].distance, 1.5f, 1e-4f);
    EXPECT_NEAR(hits[1].fraction, 0.15f, 1e-5f);
    EXPECT_EQ(hits[1].normal, Vector2(-1, 0));
    EXPECT_NEAR(hits[2].point.x, 2.9f, 1e-4f);
    for (size_t i = 1; i + 1 < hits.size(); ++i) EXPECT_LT(hits[i].distance, hits[i + 1].distance);

    EXPECT_EQ(Physics2D::Linecast({0, 0}, {10, 0}).collider->name(), "c0");
    RaycastHit2D first = Physics2D::Raycast({0.7f, 0}, {1, 0});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider->name(), "c2");
    EXPECT_NEAR(first.distance, 0.8f, 1e-4f);
    EXPECT_EQ(Physics2D::RaycastAll({0.7f, 0}, {2, 0}, 2.5f).size(), 2u);  // c2, trigger
    EXPECT_EQ(Physics2D::RaycastAll({10, 0}, {-1, 0}).size(), 6u);
    EXPECT_FALSE(Physics2D::Linecast({0, -2}, {10, -2}));

    // Inside a turned box: reported at the start too.
    BoxCollider2D* turned = Box("turned", {0, 10}, {2, 0.5f});
    turned->transform().SetEulerAngles({0, 0, 90});
    auto up = Physics2D::RaycastAll({0, 10.8f}, {0, 1}, 1);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(up[0].collider, turned);
    EXPECT_EQ(up[0].normal, Vector2(0, -1));
    EXPECT_TRUE(Physics2D::RaycastAll({0, 11.2f}, {0, 1}, 1).empty());
}

// Queries between steps see every move made since the last one, however it was made.
TEST_F(PhysicsTest, QueriesSeeEveryMoveSinceTheLastSync) {
    SceneObject* field = At("field", {0, 0});
    SceneObject* row = At("row", {0, 0}, &field->transform());
    CircleCollider2D* cell = Circle("cell", {1, 0}, 0.25f, &row->transform());
    SceneObject* unrelated = At("unrelated", {0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({1, 0}), cell);
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        // Several changes without any read in between leave the transforms dirty.
        field->transform().SetPosition({0, float(i)});
        row->transform().SetLocalPosition({float(i), 0});
        unrelated->transform().SetPosition({float(i), 0});
        EXPECT_EQ(Physics2D::OverlapPoint({1.0f + i, float(i)}), cell);
        EXPECT_EQ(Physics2D::OverlapPoint({1.0f + i, float(i)}), cell);
        cell->transform().SetLocalPosition({1, 0.5f});
        EXPECT_EQ(Physics2D::OverlapPoint({1.0f + i, i + 0.5f}), cell);
        cell->transform().SetLocalPosition({1, 0});
    }
    // A body written back by the step, then moved by hand before the next step.
    Rigidbody2D* ball = Ball("ball", {-5, 5});
    Frames(30);
    Vector2 fell = ball->transform().position();
    EXPECT_LT(fell.y, 4);
    EXPECT_EQ(Physics2D::OverlapPoint(fell), ball->sceneObject().GetComponent<Collider2D>());
    ball->transform().SetPosition({-5, 20});
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 20}), ball->sceneObject().GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint(fell), nullptr);
}

// The shape cast finds where along a move a collider's shape first touches another: a circle
// against a box head on and at a slant, already touching at the start, passing by and a box
// against a box.
TEST_F(PhysicsTest, ShapeCastFindsTheFirstTouchOfAMove) {
    Physics2D::SetGravity({0, 0});
    BoxCollider2D* wall = Box("wall", {5, 0}, {2, 2});  // faces at x 4, y -1 and 1
    Rigidbody2D* rb = Ball("mover", {0, 0}, 0.5f);
    auto* circle = rb->sceneObject().GetComponent<CircleCollider2D>();
    auto* box = rb->sceneObject().AddComponent<BoxCollider2D>(Vector2{0.4f, 0.4f});
    box->SetTrigger(true);
    struct Case {
        const char* what;
        const Collider2D* shape;
        Vector2 from, to;
        float want;  // below 0: no touch
    } cases[] = {
        {"head on", circle, {0, 0}, {8, 0}, 3.5f / 8},
        {"slant", circle, {0, 3}, {4, -1}, 0.875f},  // over the top face, onto the left one
        {"touching at the start", circle, {3.8f, 0}, {0, 0}, 0},
        {"passing by", circle, {0, 2}, {8, 2}, -1},
        {"short of it", circle, {0, 0}, {2, 0}, -1},
        {"box", box, {0, 0}, {8, 0}, 3.8f / 8},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const float f = Physics2D::CastFraction(*k.shape, k.from, k.to, *wall);
        if (k.want < 0)
            EXPECT_LT(f, 0);
        else
            EXPECT_NEAR(f, k.want, 0.005f);
    }
    // The body itself has not moved.
    EXPECT_EQ(rb->transform().position(), Vector3(0, 0, 0));
}

TEST_F(PhysicsTest, BadValuesAreRefusedWithALogLine) {
    std::vector<std::string> lines;
    SetLogSink([&](const std::string& l) { lines.push_back(l); });
    CircleCollider2D* c = Circle("c", {0, 0}, 0.5f);
    c->SetRadius(-1);
    c->SetRadius(std::nanf(""));
    EXPECT_EQ(c->radius(), 0.5f);
    Rigidbody2D* rb = Ball("b", {3, 0});
    rb->SetMass(0);
    EXPECT_EQ(rb->mass(), 1);
    rb->SetVelocity({std::nanf(""), 0});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, -1).empty());
    EXPECT_TRUE(Physics2D::OverlapCircleAll({std::nanf(""), 0}, 1).empty());
    EXPECT_TRUE(Physics2D::RaycastAll({0, 0}, {0, 0}).empty());
    Physics2D::IgnoreLayerCollision(3, 40);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 3));
    SetLogSink(nullptr);
    EXPECT_EQ(lines.size(), 8u);
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("physics: ", 0), 0u) << l;
    Frames(10);
    EXPECT_EQ(Physics2D::OverlapPoint({0.4f, 0}), c);
    EXPECT_TRUE(std::isfinite(rb->transform().position().y));
}

}  // namespace pf::test
