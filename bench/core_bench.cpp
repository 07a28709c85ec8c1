// Engine overhead per frame, as a share of a phone's 16.7 ms frame budget.
#include <benchmark/benchmark.h>

#include "platform/core/engine.hpp"

namespace {

constexpr double kBudgetSeconds = 16.7e-3;

struct Spinner : pf::Component {
    float angle = 0;
    void Update() override { angle += 1.0f; }
};

struct Sleeper : pf::Component {
    long long resumes = 0;
    pf::Routine Loop() {
        for (;;) {
            co_await pf::NextFrame();
            ++resumes;
        }
    }
};

// Seconds per iteration divided by (budget / 100): the share of the frame budget in percent.
void ReportShare(benchmark::State& state) {
    state.counters["budget_%"] =
        benchmark::Counter(kBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// 10,000 objects, one updating component each: the whole frame minus the work the updates do.
void BM_FrameWith10kUpdatingObjects(benchmark::State& state) {
    pf::Engine::Reset();
    for (int i = 0; i < 10000; ++i) pf::CreateObject("o")->AddComponent<Spinner>();
    pf::Engine::Get().Tick(1.0 / 60.0);  // Starts
    for (auto _ : state) pf::Engine::Get().Tick(1.0 / 60.0);
    ReportShare(state);
    pf::Engine::Reset();
}
BENCHMARK(BM_FrameWith10kUpdatingObjects)->Unit(benchmark::kMicrosecond);

// 10,000 routines waiting for the next frame, all resumed in one frame.
void BM_Resume10kRoutines(benchmark::State& state) {
    pf::Engine::Reset();
    auto* s = pf::CreateObject("owner")->AddComponent<Sleeper>();
    for (int i = 0; i < 10000; ++i) s->StartRoutine(s->Loop());
    for (auto _ : state) pf::Engine::Get().Tick(1.0 / 60.0);
    benchmark::DoNotOptimize(s->resumes);
    ReportShare(state);
    pf::Engine::Reset();
}
BENCHMARK(BM_Resume10kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
