// Loading and building the densest level (770 balls, 781 cells and their colliders) as a share
// of one 16.7 ms frame, and the share of that spent parsing its XML.
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_setup.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/xml/xml.hpp"

namespace {

constexpr double kBudgetSeconds = 16.7e-3;
constexpr int kLevel = 900;

std::string DenseLevel() {
    std::string t =
        "<map><properties><property name=\"GM\" value=\"0\"/><property name=\"LMT\" value=\"30\"/>"
        "<property name=\"COLORS\" value=\"5\"/></properties><layer><data>";
    for (int i = 0; i < kMapCells; ++i)
        t += "<tile gid=\"" + std::to_string(1 + (i * 7 + i / 11) % 5) + "\"/>";
    return t + "</data></layer></map>";
}

void ReportShare(benchmark::State& state) {
    state.counters["budget_%"] =
        benchmark::Counter(kBudgetSeconds / 100.0, benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}

struct Game {
    Game() {
        pf::SetLogSink([](const std::string&) {});
        pf::Resources::SetText("Levels/" + std::to_string(kLevel), DenseLevel());
        popfield::Options o;
        o.level = kLevel;
        std::string error;
        popfield::StartGame(o, true, &error);  // the art is made once here, as at start-up
        pf::Engine::Get().Tick(1.0 / 60.0);
    }
};

void BM_LoadAndBuildDensestLevel(benchmark::State& state) {
    static Game game;
    for (auto _ : state) {
        // The level before has played a frame, as it always has in the game.
        state.PauseTiming();
        pf::Engine::Get().Tick(1.0 / 60.0);
        state.ResumeTiming();
        pf::SceneManager::LoadSceneNow("game");
    }
    ReportShare(state);
}
BENCHMARK(BM_LoadAndBuildDensestLevel)->Unit(benchmark::kMillisecond);

void BM_ParseDensestLevelXml(benchmark::State& state) {
    const std::string text = DenseLevel();
    for (auto _ : state) {
        pf::XmlDocument doc;
        benchmark::DoNotOptimize(doc.Parse(text));
    }
    ReportShare(state);
}
BENCHMARK(BM_ParseDensestLevelXml)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
