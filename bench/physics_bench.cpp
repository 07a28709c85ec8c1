// 2D physics on the densest field: 1,600 static cells under one moving parent and 30 falling
// balls. Figures are shares of a phone's 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/physics/physics.hpp"

namespace {

constexpr double kBudgetSeconds = 16.7e-3;
constexpr int kSide = 40;
constexpr float kPitch = 0.67f;
constexpr int kFalling = 30;
constexpr int kQueries = 781;

void ReportShare(benchmark::State& state) {
    state.counters["budget_%"] =
        benchmark::Counter(kBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// The game's balls listen for contacts.
struct Listener : pf::Component {
    long long heard = 0;
    void OnCollisionEnter2D(pf::Collision2D&) override { ++heard; }
    void OnCollisionStay2D(pf::Collision2D&) override { ++heard; }
};

struct Field {
    pf::SceneObject* parent = nullptr;
    std::vector<pf::Vector2> cells;  // local places
    std::vector<pf::Rigidbody2D*> balls;
    int step = 0;

    Field() {
        pf::Engine::Reset();
        pf::Physics2D::Install();
        parent = pf::CreateObject("-Meshes");
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c) {
                pf::Vector2 p{(c - (kSide - 1) / 2.0f) * kPitch, (r - (kSide - 1) / 2.0f) * kPitch};
                pf::SceneObject* cell = pf::CreateObject("cell", &parent->transform());
                cell->transform().SetLocalPosition(p);
                cell->AddComponent<pf::CircleCollider2D>(0.3f);
                cells.push_back(p);
            }
        for (int i = 0; i < kFalling; ++i) {
            pf::SceneObject* b = pf::CreateObject("ball");
            b->AddComponent<pf::CircleCollider2D>(0.25f);
            b->AddComponent<Listener>();
            balls.push_back(b->AddComponent<pf::Rigidbody2D>());
            Respawn(i);
        }
        pf::Physics2D::Step();
    }
    ~Field() { pf::Engine::Reset(); }

    // Above the field, spread over its width; balls that left the field come back here.
    void Respawn(int i) {
        balls[i]->transform().SetPosition({(i - kFalling / 2) * 0.8f + 0.1f, 15.0f + i % 3});
        balls[i]->SetVelocity({0, 0});
    }
    void KeepBallsNear() {
        for (int i = 0; i < kFalling; ++i)
            if (balls[i]->transform().position().y < -20) Respawn(i);
    }
    // Back and forth: 0.04 units a step, as a scroll of two units a second.
    void Scroll() {
        float dir = (step++ / 100) % 2 == 0 ? 1.0f : -1.0f;
        parent->transform().Translate({0, 0.04f * dir, 0});
    }
    // Back and forth: half a degree a step about the field's middle (corners move 0.17 units).
    void Turn() {
        float dir = (step++ / 100) % 2 == 0 ? 1.0f : -1.0f;
        parent->transform().Rotate({0, 0, 0.5f * dir});
    }
};

void BM_StepWithScrollingField(benchmark::State& state) {
    Field f;
    for (auto _ : state) {
        f.Scroll();
        pf::Physics2D::Step();
        f.KeepBallsNear();  // 30 position reads
    }
    ReportShare(state);
}
BENCHMARK(BM_StepWithScrollingField)->Unit(benchmark::kMicrosecond);

void BM_StepWithTurningField(benchmark::State& state) {
    Field f;
    for (auto _ : state) {
        f.Turn();
        pf::Physics2D::Step();
        f.KeepBallsNear();  // 30 position reads
    }
    ReportShare(state);
}
BENCHMARK(BM_StepWithTurningField)->Unit(benchmark::kMicrosecond);

// 781 cell searches of radius 0.1, one per cell place, between two moves of the field.
void BM_781OverlapCircleQueries(benchmark::State& state) {
    Field f;
    f.Scroll();
    pf::Physics2D::Step();
    long long found = 0;
    for (auto _ : state) {
        const pf::Transform& t = f.parent->transform();
        for (int i = 0; i < kQueries; ++i) {
            pf::Vector2 at = t.TransformPoint(f.cells[static_cast<size_t>(i) * 2]);
            found += static_cast<long long>(pf::Physics2D::OverlapCircleAll(at, 0.1f).size());
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
    ReportShare(state);
}
BENCHMARK(BM_781OverlapCircleQueries)->Unit(benchmark::kMicrosecond);

// The same after the field moved: the first query syncs the 1,600 cells.
void BM_781OverlapCircleQueriesAfterAScroll(benchmark::State& state) {
    Field f;
    for (auto _ : state) {
        f.Scroll();
        const pf::Transform& t = f.parent->transform();
        for (int i = 0; i < kQueries; ++i) {
            pf::Vector2 at = t.TransformPoint(f.cells[static_cast<size_t>(i) * 2]);
            benchmark::DoNotOptimize(pf::Physics2D::OverlapCircleAll(at, 0.1f));
        }
    }
    ReportShare(state);
}
BENCHMARK(BM_781OverlapCircleQueriesAfterAScroll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
