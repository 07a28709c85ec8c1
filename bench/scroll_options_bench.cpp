// Ways to move a 770-ball field by a small step every physics step, on Box2D alone (beside a
// field that stays still): a static
// body per ball moved one by one (what the game does), one kinematic body holding every shape
// moved to its place or driven by a velocity, and static bodies moved only every fifth step.
// Each figure is the cost of one step (moves and world step) as a share of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <box2d/box2d.h>

#include <memory>
#include <vector>

namespace {

constexpr double kBudget = 16.7e-3;
constexpr int kRows = 70, kColumns = 11;
constexpr float kStep = 0.02f;
constexpr float kRise = 0.03f;  // how far the field moves each step

enum class Way { Still, StaticEach, KinematicPlaced, KinematicVelocity, StaticEveryFifth };

// A ball's two shapes: its trigger circle and its box.
void AddShapes(b2Body* body, b2Vec2 at) {
    b2CircleShape circle;
    circle.m_radius = 0.3f;
    circle.m_p = at;
    b2FixtureDef cd;
    cd.shape = &circle;
    cd.isSensor = true;
    body->CreateFixture(&cd);
    b2PolygonShape box;
    box.SetAsBox(0.25f, 0.25f, at, 0);
    b2FixtureDef bd;
    bd.shape = &box;
    body->CreateFixture(&bd);
}

b2Vec2 Place(int i) {
    const int r = i / kColumns, c = i % kColumns;
    return {(c - 5) * 0.6f + (r % 2) * 0.3f, 4 - r * 0.53f};
}

void BM_MoveField(benchmark::State& state, Way way) {
    auto world = std::make_unique<b2World>(b2Vec2(0, -9.8f));
    std::vector<b2Body*> bodies;
    b2Body* parent = nullptr;
    if (way == Way::KinematicPlaced || way == Way::KinematicVelocity) {
        b2BodyDef d;
        d.type = b2_kinematicBody;
        parent = world->CreateBody(&d);
        for (int i = 0; i < kRows * kColumns; ++i) AddShapes(parent, Place(i));
    } else {
        for (int i = 0; i < kRows * kColumns; ++i) {
            b2BodyDef d;
            d.position = Place(i);
            b2Body* b = world->CreateBody(&d);
            AddShapes(b, {0, 0});
            bodies.push_back(b);
        }
    }
    // A shot in flight beside the field, so that the world has a dynamic body to step.
    b2BodyDef sd;
    sd.type = b2_dynamicBody;
    sd.position = {10, 0};
    sd.gravityScale = 0;
    b2Body* shot = world->CreateBody(&sd);
    b2CircleShape sc;
    sc.m_radius = 0.3f;
    shot->CreateFixture(&sc, 1);
    if (way == Way::KinematicVelocity) parent->SetLinearVelocity({0, kRise / kStep});

    long steps = 0;
    float rise = 0;
    for (auto _ : state) {
        rise += kRise;
        if (way == Way::StaticEach || (way == Way::StaticEveryFifth && steps % 5 == 4)) {
            for (size_t i = 0; i < bodies.size(); ++i) {
                b2Vec2 p = Place(static_cast<int>(i));
                bodies[i]->SetTransform({p.x, p.y + rise}, 0);
            }
        } else if (way == Way::KinematicPlaced) {
            parent->SetTransform({0, rise}, 0);
        }
        world->Step(kStep, 8, 3);
        ++steps;
    }
    state.counters["step_budget_%"] =
        benchmark::Counter(kBudget / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}
BENCHMARK_CAPTURE(BM_MoveField, field_still, Way::Still)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoveField, static_body_each_moved, Way::StaticEach)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoveField, one_kinematic_body_placed, Way::KinematicPlaced)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoveField, one_kinematic_body_velocity, Way::KinematicVelocity)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_MoveField, static_bodies_every_fifth_step, Way::StaticEveryFifth)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
