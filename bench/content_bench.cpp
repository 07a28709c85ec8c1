// Start-up cost of the procedural content: the game draws every picture once when it starts.
#include <benchmark/benchmark.h>

#include "content/art/art.hpp"
#include "content/art/parallax_layers.hpp"
#include "content/sound/sound.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 60.0;

// The time of one iteration, counted in 16.7 ms phone frames.
void CountFrames(benchmark::State& state) {
    state.counters["frames"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrameMs / 1000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_AllArt(benchmark::State& state) {
    size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& name : popfield::art::Names()) {
            pf::Image img = popfield::art::Make(name);
            bytes += img.rgba.size();
            benchmark::DoNotOptimize(img.rgba.data());
        }
    }
    state.counters["MB"] = bytes / 1048576.0;
    CountFrames(state);  // the whole start-up draw
}
BENCHMARK(BM_AllArt)->Unit(benchmark::kMillisecond);

void BM_Picture(benchmark::State& state, const char* name) {
    for (auto _ : state) {
        pf::Image img = popfield::art::Make(name);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}
BENCHMARK_CAPTURE(BM_Picture, ball, "ball_blue")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, background, "background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, map_background, "map_background")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Picture, ui_panel, "ui_panel")->Unit(benchmark::kMillisecond);

// The parallax layers, which a scene with a parallax background needs at its first frame (the
// game reads them from the baked pack; this is what drawing them there would cost).
void BM_ParallaxLayers(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : popfield::art::ParallaxNames()) {
            pf::Image img = popfield::art::MakeParallaxLayer(name);
            benchmark::DoNotOptimize(img.rgba.data());
        }
    CountFrames(state);
}
BENCHMARK(BM_ParallaxLayers)->Unit(benchmark::kMillisecond);

void BM_AllSound(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& name : popfield::sound::Names()) {
            pf::ClipData clip = popfield::sound::Make(name);
            benchmark::DoNotOptimize(clip.samples.data());
        }
    CountFrames(state);
}
BENCHMARK(BM_AllSound)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
