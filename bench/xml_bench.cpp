// Loading a level: parse a TMX-like map of level size and list its tiles.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/xml/xml.hpp"

namespace {

constexpr double kFrameSeconds = 0.0167;
using Clock = std::chrono::steady_clock;
// 11 columns by 70 rows, matching the width and height written in LevelText. Change them together.
constexpr int kTiles = 770;

std::string LevelText() {
    std::string s = R"(<?xml version="1.0" encoding="UTF-8"?>
<map version="1.0" orientation="orthogonal" width="11" height="70" tilewidth="64" tileheight="64">
  <properties>
    <property name="moves" value="32"/>
    <property name="goal" value="clear-top"/>
    <property name="colours" value="5"/>
    <property name="star2" value="12000"/>
    <property name="star3" value="20000"/>
  </properties>
  <layer name="bubbles" width="11" height="70">
    <data>
)";
    // 7919 leaves 8 when divided by 9, so the gids run 0, 8, 7, ... 1 and repeat: varied, yet the
    // same text on each run. The largest product, 769 * 7919, is about 6.1 million and fits an
    // int.
    for (int i = 0; i < kTiles; ++i)
        s += "      <tile gid=\"" + std::to_string((i * 7919) % 9) + "\"/>\n";
    s += "    </data>\n  </layer>\n</map>\n";
    return s;
}

void BM_XmlParseLevel(benchmark::State& state) {
    // Built before the clock starts, so making the text is not part of the figure.
    const std::string text = LevelText();
    long long checksum = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        // A fresh document for each pass, so building the tree and freeing it both count.
        pf::XmlDocument doc;
        if (!doc.Parse(text)) {
            state.SkipWithError("level did not parse");
            return;
        }
        std::vector<pf::XmlElement> tiles = doc.GetElementsByTagName("tile");
        // A parser that lost tiles would look fast, so a wrong count ends the run with an error
        // instead of a time.
        if (tiles.size() != kTiles) {
            state.SkipWithError("wrong tile count");
            return;
        }
        for (const pf::XmlElement& t : tiles)
            checksum += std::atoi(t.Attribute("gid", "0").c_str());
        // The sum is used for nothing else. This keeps the compiler from removing the attribute
        // reads that feed it.
        benchmark::DoNotOptimize(checksum);
    }
    // Lets the library report bytes per second next to the time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
    // Time per parse as a percentage of a 16.7 ms frame.
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    // An average over all passes: 0.5 ms per parse gives about 3 %.
    state.counters["frame_%"] =
        seconds / static_cast<double>(state.iterations()) / kFrameSeconds * 100.0;
}
BENCHMARK(BM_XmlParseLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
