// Loading a level file into LevelData (read, parse, fill the map and colours) as a share of one
// 16.7 ms frame, and the share of it that the XML parse alone takes, measured side by side.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "levels/level_data.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/xml/xml.hpp"

namespace {

constexpr double kFrameSeconds = 0.0167;
using Clock = std::chrono::steady_clock;

// A set, non-empty POPFIELD_SOURCE_DIR wins; otherwise the folder is worked out from the path this
// source was compiled under.
std::string ContentDir() {
    if (const char* env = std::getenv("POPFIELD_SOURCE_DIR"); env && *env)
        return std::string(env) + "/content";
    std::string here = __FILE__;  // <repo>/bench/levels_bench.cpp
    // Cutting at the last "/bench/" turns /a/bench/levels_bench.cpp into /a/content, even when a
    // folder higher up is also called bench.
    return here.substr(0, here.rfind("/bench/")) + "/content";
}

// Every cell holds a ball: the most a level can ask of the loader.
std::string FullLevelText() {
    std::string s =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<map version=\"1.10\" tiledversion=\"1.10.2\" orientation=\"orthogonal\" "
        "renderorder=\"right-down\" width=\"11\" height=\"70\" tilewidth=\"64\" "
        "tileheight=\"56\" infinite=\"0\">\n <properties>\n";
    // Each entry begins inside the name attribute and ends inside the value, so its own quotes
    // close one and open the other: the first becomes name="COLORS" type="int" value="5".
    for (const char* p :
         {"COLORS\" type=\"int\" value=\"5", "GM\" type=\"int\" value=\"0",
          "LMT\" type=\"int\" value=\"40", "STAR1\" type=\"int\" value=\"7700",
          "STAR2\" type=\"int\" value=\"15400", "STAR3\" type=\"int\" value=\"23100"})
        s += std::string("  <property name=\"") + p + "\"/>\n";
    s += " </properties>\n <tileset firstgid=\"1\" source=\"balls.tsx\"/>\n"
         " <layer id=\"1\" name=\"Field\" width=\"11\" height=\"70\">\n  <data>\n";
    // The gids run from 1 to 6 and are never 0, so no cell is empty. Along the first row they go
    // 1, 2, 3, 4, 5, 6, 1, and i / kColumns shifts the pattern by one more on each new row.
    for (int i = 0; i < kMapCells; ++i)
        s += "   <tile gid=\"" + std::to_string(1 + (i * 7 + i / kColumns) % 6) + "\"/>\n";
    return s + "  </data>\n </layer>\n</map>\n";
}

// The shipped level with the most balls.
int DensestShippedLevel(int* balls) {
    int best = 0;
    *balls = -1;
    // Levels are tried from 1 upwards and the first number that resolves to nothing ends the
    // search, so a gap in the numbering hides the levels after it.
    for (int n = 1; !pf::Resources::ResolveText(LevelData::LevelPath(n)).empty(); ++n) {
        // A file that exists but fails to load is passed over without ending the search.
        if (!LevelData::LoadDataFromXML(n)) continue;
        int count = 0;
        for (int v : LevelData::map) count += v > 0;
        // A tie keeps the lower number, and the start at -1 lets even a level without balls be
        // chosen.
        if (count > *balls) {
            *balls = count;
            best = n;
        }
    }
    // Still 0 when nothing loaded, which the caller takes as no level found. LevelData::map holds
    // the last level loaded by then, not necessarily the best one.
    return best;
}

// The text must be that of the same level, or the parse share compares two different files.
void MeasureLoad(benchmark::State& state, int level, const std::string& text) {
    double load = 0, parse = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool loaded = LevelData::LoadDataFromXML(level);
        const auto t1 = Clock::now();
        // Built between t1 and t2, so its construction counts as parsing, while its destruction at
        // the end of the pass falls outside both times.
        pf::XmlDocument doc;
        const bool parsed = doc.Parse(text);
        const auto t2 = Clock::now();
        if (!loaded || !parsed) {
            state.SkipWithError("level did not load");
            return;
        }
        benchmark::DoNotOptimize(LevelData::map.data());
        const double l = std::chrono::duration<double>(t1 - t0).count();
        // Only the load becomes the benchmark's own time; the parse shows up in the counters
        // alone.
        state.SetIterationTime(l);
        load += l;
        parse += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = static_cast<double>(state.iterations());
    // A mean load of 0.334 ms gives 0.000334 / 0.0167 * 100 = 2 percent.
    state.counters["load_frame_%"] = load / n / kFrameSeconds * 100.0;
    state.counters["parse_frame_%"] = parse / n / kFrameSeconds * 100.0;
    state.counters["parse_of_load_%"] = load > 0 ? parse / load * 100.0 : 0.0;
}

// The densest file in content/Levels, read from disk as the game reads it.
void BM_LoadDensestShippedLevel(benchmark::State& state) {
    pf::Resources::SetRoot(ContentDir());
    int balls = 0;
    const int level = DensestShippedLevel(&balls);
    const std::string file = pf::Resources::ResolveText(LevelData::LevelPath(level));
    const auto text = pf::Resources::LoadText(LevelData::LevelPath(level));
    if (!level || !text) {
        state.SkipWithError(("no shipped levels under " + ContentDir()).c_str());
        return;
    }
    state.SetLabel("level " + std::to_string(level) + ", " + std::to_string(balls) + " balls");
    MeasureLoad(state, level, *text);
    state.counters["balls"] = balls;
}
// Manual time makes the benchmark use the value passed to SetIterationTime, leaving the
// side-by-side parse out of it.
BENCHMARK(BM_LoadDensestShippedLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// A generated map with a ball in all 770 cells, from memory.
void BM_LoadFullGeneratedLevel(benchmark::State& state) {
    constexpr int kLevel = 9001;
    const std::string text = FullLevelText();
    pf::Resources::SetText(LevelData::LevelPath(kLevel), text);
    state.SetLabel("770 balls");
    MeasureLoad(state, kLevel, text);
    // The text has to stay registered until the measuring is over, since each pass loads the level
    // again.
    pf::Resources::ClearTexts();
}
BENCHMARK(BM_LoadFullGeneratedLevel)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
