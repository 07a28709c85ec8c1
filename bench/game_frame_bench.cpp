// A whole game frame of `sim` (logic and physics, no drawing) on the densest field, and the
// frames of an aftermath that drops a large detached cluster, as shares of the 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "app/game_setup.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene.hpp"

namespace {

constexpr double kBudgetSeconds = 16.7e-3;

std::string Level(const std::vector<int>& map) {
    std::string t =
        "<map><properties><property name=\"GM\" value=\"0\"/><property name=\"LMT\" value=\"30\"/>"
        "</properties><layer><data>";
    for (int i = 0; i < kMapCells; ++i)
        t += "<tile gid=\"" + std::to_string(map[static_cast<size_t>(i)]) + "\"/>";
    return t + "</data></layer></map>";
}

void StartLevel(int number, const std::vector<int>& map) {
    pf::SetLogSink([](const std::string&) {});
    pf::Resources::SetText("Levels/" + std::to_string(number), Level(map));
    popfield::Options o;
    o.level = number;
    std::string error;
    popfield::StartGame(o, true, &error);
    for (int i = 0; i < 120; ++i) pf::Engine::Get().Tick(1.0 / 60.0);  // slide-in done
    if (GamePlay* gp = GamePlay::Instance.get()) gp->GameStatus(GameState::Playing);
}

void ReportShare(benchmark::State& state) {
    state.counters["budget_%"] =
        benchmark::Counter(kBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

// 770 balls, five colours: every map cell full.
void BM_GameFrameDensestField(benchmark::State& state) {
    std::vector<int> map(kMapCells);
    for (int i = 0; i < kMapCells; ++i) map[static_cast<size_t>(i)] = 1 + (i * 7 + i / 11) % 5;
    StartLevel(910, map);
    for (auto _ : state) pf::Engine::Get().Tick(1.0 / 60.0);
    ReportShare(state);
}
BENCHMARK(BM_GameFrameDensestField)->Unit(benchmark::kMicrosecond);

// Rows 0-1 hang; rows 3-30 (about 300 balls) hang from nothing and fall in one aftermath.
void BM_AftermathWithLargeDetachedCluster(benchmark::State& state) {
    std::vector<int> map(kMapCells, 0);
    for (int r = 0; r < 31; ++r)
        if (r != 2)
            for (int c = 0; c < 11; ++c)
                if (!(r % 2 == 1 && c == 10))
                    map[static_cast<size_t>(r * 11 + c)] = 1 + (r + c) % 5;
    double worst = 0, total = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        pf::Engine::Reset();
        StartLevel(911, map);
        mainscript* m = mainscript::Instance.get();
        m->StartRoutine(m->destroyAloneBall());
        state.ResumeTiming();
        // Until the shot is over and every falling ball has left.
        for (int i = 0;
             i < 60 * 8 && (m->newBall || !pf::FindObjectsWithTag("Ball").empty() || i < 60); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            pf::Engine::Get().Tick(1.0 / 60.0);
            double dt =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
            worst = std::max(worst, dt);
            total += dt;
            ++frames;
        }
    }
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["mean_frame_budget_%"] = frames ? total / frames / kBudgetSeconds * 100 : 0;
    state.counters["worst_frame_budget_%"] = worst / kBudgetSeconds * 100;
}
BENCHMARK(BM_AftermathWithLargeDetachedCluster)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
