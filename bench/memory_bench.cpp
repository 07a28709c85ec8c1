// Peak memory of the game with a full field (770 balls): headless, and drawing 720 x 1280
// frames with the software renderer as a window without a GPU would.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/game_setup.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/render/image.hpp"
#include "platform/render/renderer.hpp"

namespace {

// The process's peak resident set (VmHWM) in MB.
double PeakMegabytes() {
    // Gives 0 when the file cannot be opened or has no VmHWM line.
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    double kb = 0;
    // The line reads like "VmHWM:  204800 kB": atof starts after the six-character label, skips
    // the blanks and stops at the unit, which gives 204800 / 1024 = 200 MB.
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atof(line + 6);
    std::fclose(f);
    return kb / 1024.0;
}

void StartFullField() {
    // Both benchmarks share one game per process; the second call returns at once and play goes on
    // from where it was.
    static bool started = false;
    if (started) return;
    started = true;
    pf::SetLogSink([](const std::string&) {});
    std::string t =
        "<map><properties><property name=\"GM\" value=\"0\"/><property name=\"LMT\" value=\"30\"/>"
        "</properties><layer><data>";
    for (int i = 0; i < kMapCells; ++i) t += "<tile gid=\"" + std::to_string(1 + i % 5) + "\"/>";
    pf::Resources::SetText("Levels/901", t + "</data></layer></map>");
    popfield::Options o;
    o.level = 901;
    std::string error;
    popfield::StartGame(o, true, &error);
}

// The peak never falls during a process, so this one is registered ahead of the drawing benchmark;
// run after it, the figure would include the renderer's memory.
void BM_PeakMemoryPlaying(benchmark::State& state) {
    StartFullField();
    for (auto _ : state) pf::Engine::Get().Tick(1.0 / 60.0);
    state.counters["peak_MB"] = PeakMegabytes();
}
// 600 ticks of 1/60 s are ten seconds of play.
BENCHMARK(BM_PeakMemoryPlaying)->Iterations(600);

void BM_PeakMemoryDrawing(benchmark::State& state) {
    StartFullField();
    // Declared outside the loop so that one image object serves all the frames.
    pf::Image frame;
    for (auto _ : state) {
        pf::Engine::Get().Tick(1.0 / 60.0);
        pf::Renderer::RenderToImage(frame, 720, 1280);
    }
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_PeakMemoryDrawing)->Iterations(120)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
