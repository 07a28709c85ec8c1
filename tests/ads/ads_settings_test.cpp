// The settings file: every value checked in its network's format; a bad one is one log line and
// turns off only its own network.
#include <gtest/gtest.h>

#include <string>

#include "ads/ads_settings.hpp"
#include "platform/core/resources.hpp"
#include "tests/platform/log_capture.hpp"

namespace {

// Gives a valid settings text with one string value replaced, or the text unchanged for an empty
// key. The first match is the one replaced: "application" also occurs under "store" and
// "otherGames", but the one under "display" comes first and is changed.
std::string Settings(const std::string& key, const std::string& value) {
    std::string text = R"({
  "display": {"application": "5176092381040283~3746291058", "banner": "5176092381040283/6300978111",
              "interstitial": "5176092381040283/1033173712", "rewarded": "5176092381040283/5224354917",
              "testDevice": "3FF9B04B737F1E24BEEEA578E106B8AF"},
  "video": {"gameId": "3417625"},
  "store": {"host": "play.example.com", "application": "com.example.game", "package": "com.example.game",
            "developer": "Example Games"},
  "otherGames": [{"name": "One", "application": "com.example.one"}, {"name": "Two", "application": "com.example.two"}]
})";
    if (key.empty()) return text;
    const std::string field = "\"" + key + "\": \"";
    const size_t at = text.find(field);
    EXPECT_NE(at, std::string::npos) << key;
    // From just after the value's opening quote up to its closing one, so the new value may have
    // another length: 3417625 can become 341762.
    const size_t from = at + field.size();
    const size_t to = text.find('"', from);
    return text.replace(from, to - from, value);
}

int AdsLines(const pf::test::LogCapture& log) {
    int n = 0;
    // rfind with position 0 matches at the start of the line only; the comparison adds 1 or 0.
    for (const std::string& l : log.lines) n += l.rfind("ads:", 0) == 0;
    return n;
}

TEST(AdsSettings, TheShippedFileReadsWithEveryNetworkOn) {
    // The root must be set before loading, as the settings are read from the content folder.
    pf::Resources::SetRoot(POPFIELD_TEST_CONTENT_DIR);
    pf::test::LogCapture log;
    AdsSettings s = LoadAdsSettings();
    EXPECT_TRUE(s.displayOn && s.videoOn && s.storeOn);
    EXPECT_EQ(s.otherGames.size(), 2u);
    EXPECT_EQ(AdsLines(log), 0);
}

// Shows that the base text is valid, so a failure in the tests below comes from the value they
// replace.
TEST(AdsSettings, AGoodFileTurnsEverythingOnQuietly) {
    pf::test::LogCapture log;
    AdsSettings s = ReadAdsSettings(Settings("", ""));
    EXPECT_TRUE(s.displayOn && s.videoOn && s.storeOn);
    EXPECT_EQ(AdsLines(log), 0);
}

TEST(AdsSettings, ABadValueIsOneLineAndTurnsOffOnlyItsNetwork) {
    struct Case {
        const char* key;
        const char* value;
        bool display, video, store;
    };
    // Most rows are near misses: a digit too few or too many, a letter outside the hexadecimal
    // range, or the separator that belongs to the other kind of id. In each row one switch goes
    // off and the other two stay on.
    const Case cases[] = {
        {"banner", "5176092381040283/63009781", false, true, true},  // 8-digit unit
        {"banner", "ca-app-pub-5176092381040283/6300978111", false, true, true},
        {"interstitial", "5176092381040283~1033173712", false, true, true},    // the app's form
        {"application", "5176092381040283/3746291058", false, true, true},     // a unit's form
        {"testDevice", "3F2A9C0B7D1E4A6F8B2C5D9E0A1B3C4", false, true, true},  // 31 digits
        {"testDevice", "3F2A9C0B7D1E4A6F8B2C5D9E0A1B3C4G", false, true, true},
        {"gameId", "341762", true, false, true},
        {"gameId", "34176250", true, false, true},
        {"gameId", "34a7625", true, false, true},
        {"host", "play example.com", true, true, false},
        {"host", "localhost", true, true, false},
        {"developer", "Example&Games", true, true, false},
    };
    for (const Case& c : cases) {
        pf::test::LogCapture log;
        AdsSettings s = ReadAdsSettings(Settings(c.key, c.value));
        EXPECT_EQ(s.displayOn, c.display) << c.key << " " << c.value;
        EXPECT_EQ(s.videoOn, c.video) << c.key << " " << c.value;
        EXPECT_EQ(s.storeOn, c.store) << c.key << " " << c.value;
        // Exactly one line: silence would hide the bad value, and a second would report it twice.
        EXPECT_EQ(AdsLines(log), 1) << c.key << " " << c.value;
    }
}

TEST(AdsSettings, ABadOtherGameDropsOnlyThatButton) {
    pf::test::LogCapture log;
    std::string text = Settings("", "");
    // 15 is the length of the text being replaced. The double dot leaves an empty part in the
    // name, and the remaining game then moves up to index 0.
    text.replace(text.find("com.example.one"), 15, "com..one");
    AdsSettings s = ReadAdsSettings(text);
    ASSERT_EQ(s.otherGames.size(), 1u);
    EXPECT_EQ(s.otherGames[0].application, "com.example.two");
    EXPECT_EQ(AdsLines(log), 1);
}

TEST(AdsSettings, ABrokenFileLeavesEverythingOffWithOneLine) {
    // Empty text, an unclosed object, and two valid JSON values that are not objects must all end
    // the same way.
    for (const char* text : {"", "{", "[1, 2]", "\"text\""}) {
        pf::test::LogCapture log;
        AdsSettings s = ReadAdsSettings(text);
        EXPECT_FALSE(s.displayOn || s.videoOn || s.storeOn) << text;
        EXPECT_EQ(AdsLines(log), 1) << text;
    }
}

}  // namespace
