// Cost of saving one setting: SetInt + Flush on a file store, as the game does when the
// player toggles an option. Target: median under 0.1 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "platform/prefs/prefs.hpp"

namespace {

constexpr double kFrameSeconds = 0.0167;
using Clock = std::chrono::steady_clock;

void BM_PrefsSetIntFlush(benchmark::State& state) {
    char tmpl[] = "/tmp/pf_prefs_bench_XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    const std::string dir = tmpl;
    if (!pf::Prefs::Open(dir)) {
        state.SkipWithError("prefs fell back to memory");
        std::filesystem::remove_all(dir);
        return;
    }
    // Some existing settings, so the table is not trivially small.
    for (int i = 0; i < 200; ++i) pf::Prefs::SetInt("setting." + std::to_string(i), i);
    pf::Prefs::Flush();

    const std::string key = "audio.volume";
    int v = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        pf::Prefs::SetInt(key, ++v);
        pf::Prefs::Flush();
    }
    // Time per save as a percentage of a 16.7 ms frame.
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    state.counters["frame_%"] =
        seconds / static_cast<double>(state.iterations()) / kFrameSeconds * 100.0;
    pf::Prefs::Close();
    std::filesystem::remove_all(dir);
}
// Disk writes are wall-clock cost, not CPU: measure real time. The median of the repetitions
// is the figure to read.
BENCHMARK(BM_PrefsSetIntFlush)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// A save while another process holds the store's write lock: it must give up at once and
// retry later, not stall the frame. Target: median under 5 ms (it was a 1 s busy wait).
void BM_PrefsFlushWhileLocked(benchmark::State& state) {
    char tmpl[] = "/tmp/pf_prefs_bench_XXXXXX";
    if (!mkdtemp(tmpl)) {
        state.SkipWithError("cannot make a temp folder");
        return;
    }
    const std::string dir = tmpl;
    if (!pf::Prefs::Open(dir)) {
        state.SkipWithError("prefs fell back to memory");
        std::filesystem::remove_all(dir);
        return;
    }
    pf::Prefs::SetInt("audio.volume", 0);
    pf::Prefs::Flush();
    sqlite3* other = nullptr;
    sqlite3_open((dir + "/prefs.db").c_str(), &other);
    if (sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        state.SkipWithError("cannot lock the store");
    } else {
        int v = 0;
        for (auto _ : state) {
            pf::Prefs::SetInt("audio.volume", ++v);
            pf::Prefs::Flush();
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(other);
    pf::Prefs::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_PrefsFlushWhileLocked)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
