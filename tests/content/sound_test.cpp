#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "content/sound/sound.hpp"
#include "platform/core/log.hpp"

namespace {

using popfield::sound::Make;
using popfield::sound::Names;

constexpr double kPi = 3.14159265358979323846;

uint64_t HashClip(const pf::ClipData& c) {
    uint64_t h = 1469598103934665603ull;
    h = (h ^ static_cast<uint64_t>(c.sampleRate)) * 1099511628211ull;
    for (int16_t s : c.samples) h = (h ^ static_cast<uint16_t>(s)) * 1099511628211ull;
    return h;
}

int Peak(const pf::ClipData& c) {
    int p = 0;
    for (int16_t s : c.samples) p = std::max(p, std::abs(static_cast<int>(s)));
    return p;
}

TEST(Sound, GameLooksUpTheseNames) {
    const char* required[] = {
        "click",      "swish0",  "swish1",      "hit",     "gameOver",     "alert",      "coins",
        "winSound",   "aplauds", "OutOfMoves",  "combo1",  "combo2",       "combo3",     "combo4",
        "combo5",     "combo6",  "combo7",      "bug",     "bugDissapier", "pops",       "boiling",
        "kreakWheel", "spark",   "scoringStar", "scoring", "Boom",         "black_hole", "music"};
    std::set<std::string> names(Names().begin(), Names().end());
    EXPECT_EQ(names.size(), Names().size()) << "a name is listed twice";
    for (const char* n : required) EXPECT_TRUE(names.count(n)) << n;
}

TEST(Sound, UnknownNameGivesEmptyClipAndSaysSo) {
    std::string logged;
    pf::SetLogSink([&](const std::string& line) { logged = line; });
    pf::ClipData c = Make("kaboom");
    pf::SetLogSink({});
    EXPECT_TRUE(c.samples.empty());
    EXPECT_NE(logged.find("kaboom"), std::string::npos);
}

// Effects: short, at about -3 dBFS without touching full scale, silent at both ends (no clicks
// when they start or stop), and the same samples every time.
TEST(Sound, EffectsAreShortCleanLevelledAndRepeatable) {
    for (const std::string& name : Names()) {
        if (name == "music") continue;
        SCOPED_TRACE(name);
        pf::ClipData c = Make(name);
        ASSERT_FALSE(c.samples.empty());
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_LT(c.seconds(), 2.5);
        int peak = Peak(c);
        EXPECT_LT(peak, 32000) << "clips";
        EXPECT_NEAR(20.0 * std::log10(peak / 32768.0), -3.0, 0.5);
        // Both ends rise from and fall to silence over a few samples at least.
        for (size_t i = 0; i < 10; ++i) {
            EXPECT_LT(std::abs(c.samples[i]), 1500) << "start " << i;
            EXPECT_LT(std::abs(c.samples[c.samples.size() - 1 - i]), 1500) << "end " << i;
        }
        EXPECT_LT(std::abs(c.samples.front()), 100);
        EXPECT_LT(std::abs(c.samples.back()), 100);
        EXPECT_EQ(HashClip(c), HashClip(Make(name)));
    }
}

// Loudness over time in 20 ms windows: catches a clip that is silent or a burst of nothing.
TEST(Sound, EffectsCarrySoundMostOfTheirLength) {
    for (const std::string& name : Names()) {
        if (name == "music") continue;
        pf::ClipData c = Make(name);
        const size_t win = 882;
        size_t loud = 0, windows = 0;
        for (size_t at = 0; at + win <= c.samples.size(); at += win, ++windows) {
            double sum = 0;
            for (size_t i = at; i < at + win; ++i) sum += double(c.samples[i]) * c.samples[i];
            if (std::sqrt(sum / win) > 300) ++loud;
        }
        EXPECT_GE(loud * 3, windows) << name << " is mostly silence";
    }
}

// Strongest frequency 0.1 s into a clip, scanning 300-1500 Hz with a windowed DFT.
double Pitch(const pf::ClipData& c) {
    const size_t from = 4400, n = 2048;
    double bestHz = 0, best = -1;
    for (double hz = 300; hz < 1500; hz += 2) {
        double re = 0, im = 0;
        for (size_t i = 0; i < n; ++i) {
            double w = 0.5 - 0.5 * std::cos(2 * kPi * i / n);
            double ph = 2 * kPi * hz * i / 44100.0;
            re += w * c.samples[from + i] * std::cos(ph);
            im += w * c.samples[from + i] * std::sin(ph);
        }
        if (re * re + im * im > best) best = re * re + im * im, bestHz = hz;
    }
    return bestHz;
}

TEST(Sound, CombosRiseInPitch) {
    double prev = 0;
    for (int i = 1; i <= 7; ++i) {
        double p = Pitch(Make("combo" + std::to_string(i)));
        EXPECT_GT(p, prev * 1.05) << "combo" << i;
        prev = p;
    }
}

TEST(Sound, MusicIsALongSeamlessLoop) {
    pf::ClipData m = Make("music");
    ASSERT_FALSE(m.samples.empty());
    EXPECT_GE(m.seconds(), 16.0);
    EXPECT_LE(m.seconds(), 30.0);
    EXPECT_LT(Peak(m), 32000);
    EXPECT_EQ(HashClip(m), HashClip(Make("music")));
    // The jump from the last sample back to the first must be no bigger than the steps the
    // tune takes anyway around its ends, and its slope must carry on too.
    const auto& s = m.samples;
    const size_t n = s.size();
    int step = 0;
    for (size_t i = 1; i < 2000; ++i) {
        step = std::max(step, std::abs(s[i] - s[i - 1]));
        step = std::max(step, std::abs(s[n - i] - s[n - i - 1]));
    }
    EXPECT_LE(std::abs(s[0] - s[n - 1]), step);
    int predicted = 2 * s[n - 1] - s[n - 2];
    EXPECT_LE(std::abs(s[0] - predicted), step);
    double rms = 0;
    for (int16_t v : s) rms += double(v) * v;
    EXPECT_GT(std::sqrt(rms / n), 2000.0) << "tune too quiet";
}

}  // namespace
