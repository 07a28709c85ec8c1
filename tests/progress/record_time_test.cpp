// The exit moment's one text form: local time with its zone offset, whole seconds, the same in
// every language, and what the life countdown gets for a text it cannot read.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "progress/record_time.hpp"

namespace {

using InitScriptName::FormatDateOfExit;
using InitScriptName::ParseDateOfExit;
using InitScriptName::TryParseDateOfExit;

double Utc(const char* iso) {
    double t = 0;
    EXPECT_TRUE(pf::DeviceClock::ParseIso(iso, &t)) << iso;
    return t;
}

// Runs with the device in a time zone (POSIX rules, no zone files needed).
class DateOfExit : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        hadTz_ = tz != nullptr;
        if (tz) oldTz_ = tz;
        pf::SetLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        if (hadTz_)
            setenv("TZ", oldTz_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
        pf::DeviceClock::UseSystemClock();
        pf::SetLogSink({});
    }
    static void Zone(const char* tz) {
        setenv("TZ", tz, 1);
        tzset();
    }
    std::vector<std::string> logs;

  private:
    bool hadTz_ = false;
    std::string oldTz_;
};

constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST_F(DateOfExit, WrittenAsLocalTimeWithItsOffsetAndWholeSeconds) {
    const struct {
        const char* tz;
        const char* utc;
        double fraction;
        const char* want;
    } cases[] = {
        {"UTC0", "2026-12-23T08:00:00Z", 0, "2026-12-23T08:00:00+00:00"},
        {kBerlin, "2026-12-23T08:00:00Z", 0.9, "2026-12-23T09:00:00+01:00"},  // winter
        {kBerlin, "2026-07-01T22:30:05Z", 0, "2026-07-02T00:30:05+02:00"},    // summer
        // The hour that repeats when summer time ends: two moments, two texts.
        {kBerlin, "2026-10-25T00:30:00Z", 0, "2026-10-25T02:30:00+02:00"},
        {kBerlin, "2026-10-25T01:30:00Z", 0, "2026-10-25T02:30:00+01:00"},
        {"NST+3:30", "2026-12-23T08:00:00Z", 0, "2026-12-23T04:30:00-03:30"},
        {"UTC0", "2024-02-29T23:59:59Z", 0.5, "2024-02-29T23:59:59+00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.want);
        Zone(c.tz);
        const double t = Utc(c.utc) + c.fraction;
        const std::string text = FormatDateOfExit(t);
        EXPECT_EQ(text, c.want);
        double back = 0;
        ASSERT_TRUE(TryParseDateOfExit(text, &back));
        EXPECT_EQ(back, Utc(c.utc));
        Zone("UTC0");  // the same moment wherever the device is now
        ASSERT_TRUE(TryParseDateOfExit(text, &back));
        EXPECT_EQ(back, Utc(c.utc));
    }
}

TEST_F(DateOfExit, OnlyTheOneFormReadsBack) {
    Zone("UTC0");
    for (const char* bad :
         {"", "abc", "23/12/2026 08:00:00", "12/23/2026 8:00:00 AM", "2026-12-23 08:00:00",
          "2026-12-23T08:00:00Z", "2026-12-23T08:00", "2026-13-01T00:00:00", "2026-02-29T10:00:00",
          "2026-04-31T10:00:00", "2026-12-23T24:00:00", "2026-12-23T08:60:00",
          "2026-12-23T08:00:0x", "+026-12-23T08:00:00", "2026-12-23T08:00:00+1:00",
          "2026-12-23T08:00:00+24:00", "2026-12-23T08:00:00 01:00", "2026-12-23T08:00:00+01-00",
          InitScriptName::kZeroDateOfExit}) {
        double t = -1;
        EXPECT_FALSE(TryParseDateOfExit(bad, &t)) << bad;
        EXPECT_EQ(t, -1) << bad;
    }
}

TEST_F(DateOfExit, TheCountdownTakesWhatItCannotReadAsNow) {
    Zone("UTC0");
    const double now = Utc("2026-12-23T08:00:00Z");
    pf::DeviceClock::SetSimulated(now);
    const struct {
        std::string text;
        double want;
        size_t logLines;
    } cases[] = {
        {"2026-12-23T07:56:40+00:00", now - 200, 0},
        {"2026-12-23T07:56:40", now - 200, 0},      // no offset: the device's local time
        {"", now, 0},                               // never left yet
        {InitScriptName::kZeroDateOfExit, now, 0},  // the date type's zero value
        {"23.12.2026 07:56:40", now, 1},            // another culture's form
        {std::string(500, '9'), now, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 30));
        logs.clear();
        EXPECT_EQ(ParseDateOfExit(c.text), c.want);
        ASSERT_EQ(logs.size(), c.logLines);
        if (c.logLines) {
            EXPECT_EQ(logs[0].rfind("record: ", 0), 0u) << logs[0];
            EXPECT_LT(logs[0].size(), 120u) << "the line names the text, cut short";
        }
    }
}

TEST_F(DateOfExit, FollowsTheDeviceClock) {
    Zone(kBerlin);
    const double start = Utc("2026-12-23T08:00:00Z");
    pf::DeviceClock::SetSimulated(start);
    EXPECT_EQ(InitScriptName::DateOfExitNow(), "2026-12-23T09:00:00+01:00");
    pf::DeviceClock::Advance(200);  // `away 200` in a sim script
    EXPECT_EQ(InitScriptName::DateOfExitNow(), "2026-12-23T09:03:20+01:00");
    EXPECT_EQ(ParseDateOfExit(InitScriptName::DateOfExitNow()), start + 200);
}

}  // namespace
