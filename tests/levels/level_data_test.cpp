#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/random.hpp"
#include "tests/levels/level_test_util.hpp"

namespace levels_test {
namespace {

using Dict = std::map<int, BallColor>;
constexpr BallColor blue = BallColor::blue, green = BallColor::green, red = BallColor::red,
                    violet = BallColor::violet, yellow = BallColor::yellow;

TEST_F(LevelsTest, ColourListFollowsTheMapRowByRowWhateverColorsSays) {
    // Column order would give blue first; row order gives red, blue, green.
    std::vector<int> cells = Cells({{{0, 7}, 3},
                                    {{1, 0}, 1},
                                    {{1, 4}, 3},
                                    {{2, 0}, 2},
                                    {{0, 9}, 6},
                                    {{3, 3}, 7},
                                    {{4, 4}, 8},
                                    {{5, 5}, -2}});
    // Read row by row the plain colours come as 3 (cell 7), 1 (cell 11), 3 again (cell 15) and 2
    // (cell 22), so the repeat is dropped and three entries remain. The COLORS value of 5 adds
    // none, because the map itself has plain colours.
    ASSERT_TRUE(Load(1, Tmx({{"COLORS", "5"}}, cells)));
    EXPECT_EQ(LevelData::colorsDict, (Dict{{0, red}, {1, blue}, {2, green}}));
    // One past the last index in the list, which here is also its size.
    EXPECT_EQ(LevelData::key, 3);
    // The map is stored as written, undefined values included.
    EXPECT_EQ(std::vector<int>(LevelData::map.begin(), LevelData::map.end()), cells);
    // Cell values such as 8 and -2 are neither reported nor a reason to refuse the map.
    EXPECT_TRUE(logs.empty());
}

// With only values 6 and 7 on the map, COLORS sets the length of the list, but never below 2: -1,
// 0, 1 and 2 all give yellow and red. Each further entry is a distinct pick from blue, green and
// violet, so 5 uses up all five colours.
TEST_F(LevelsTest, MapWithoutPlainColoursTakesYellowRedThenRandomOthers) {
    const std::vector<int> randoms = Cells({{{0, 0}, 6}, {{0, 1}, 6}, {{2, 5}, 7}});
    struct Case {
        const char* colors;
        size_t expected;
    };
    for (Case c : {Case{"-1", 2}, Case{"0", 2}, Case{"1", 2}, Case{"2", 2}, Case{"3", 3},
                   Case{"4", 4}, Case{"5", 5}}) {
        std::set<BallColor> seenAtTwo;
        // Fixed seeds keep the result repeatable, and 40 of them are enough for each of the three
        // remaining colours to turn up at index 2.
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            pf::Random::Seed(seed);
            ASSERT_TRUE(Load(3, Tmx({{"COLORS", c.colors}}, randoms))) << c.colors;
            const Dict& d = LevelData::colorsDict;
            ASSERT_EQ(d.size(), c.expected) << c.colors;
            EXPECT_EQ(d.at(0), yellow);
            EXPECT_EQ(d.at(1), red);
            std::set<BallColor> rest;
            for (size_t k = 2; k < d.size(); ++k) rest.insert(d.at(static_cast<int>(k)));
            EXPECT_EQ(rest.size(), c.expected - 2) << "a colour came twice";
            for (BallColor x : rest) EXPECT_TRUE(x == blue || x == green || x == violet);
            if (d.size() > 2) seenAtTwo.insert(d.at(2));
        }
        // The order really is drawn.
        if (c.expected > 2) {
            EXPECT_EQ(seenAtTwo.size(), 3u) << c.colors;
        }
    }
}

// Five plain colours exist, so a larger COLORS is lowered rather than refused: the load succeeds,
// and both the stored count and the list end at 5.
TEST_F(LevelsTest, ColorsAboveFiveIsCappedWithOneLogLine) {
    ASSERT_TRUE(Load(4, Tmx({{"COLORS", "9"}}, Cells({{{0, 0}, 6}}))));
    EXPECT_EQ(LevelData::colors, 5);
    EXPECT_EQ(LevelData::colorsDict.size(), 5u);
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("levels: Levels/4"), std::string::npos) << logs[0];
    EXPECT_NE(logs[0].find("COLORS 9 capped at 5"), std::string::npos) << logs[0];
}

TEST_F(LevelsTest, PropertiesMissingFromAFileKeepTheValuesOfTheLevelBefore) {
    const std::vector<int> randoms = Cells({{{0, 0}, 6}});
    // First level of a run without any property: start values, colour list yellow and red.
    ASSERT_TRUE(Load(1, Tmx({}, randoms)));
    EXPECT_EQ(LevelData::mode, ModeGame::Vertical);
    EXPECT_EQ(LevelData::LimitAmount(), 40.0f);
    EXPECT_EQ((std::vector<int>{LevelData::star1, LevelData::star2, LevelData::star3}),
              (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(LevelData::colorsDict, (Dict{{0, yellow}, {1, red}}));

    ASSERT_TRUE(Load(2, Tmx({{"GM", "1"},
                             {"LMT", "25"},
                             {"COLORS", "4"},
                             {"STAR1", "100"},
                             {"STAR2", "200"},
                             {"STAR3", "300"},
                             {"LMT", "22"}},  // a repeated name keeps the later value
                            Cells({{{0, 0}, 2}}))));
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
    EXPECT_EQ(LevelData::LimitAmount(), 22.0f);
    // COLORS 4 is stored but not used here, since the map has a plain colour of its own. It takes
    // effect two loads on, when a map without plain colours inherits it.
    EXPECT_EQ(LevelData::colorsDict, (Dict{{0, green}}));

    // The setter writes the same static that a load fills, so the next file without LMT starts
    // from 7 and not from the 22 that level 2 gave.
    LevelData::LimitAmount(7.0f);  // moves left over when the level ended
    ASSERT_TRUE(Load(3, Tmx({}, randoms)));
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
    EXPECT_EQ(LevelData::LimitAmount(), 7.0f);
    EXPECT_EQ(LevelData::colors, 4);
    EXPECT_EQ(LevelData::colorsDict.size(), 4u);
    EXPECT_EQ((std::vector<int>{LevelData::star1, LevelData::star2, LevelData::star3}),
              (std::vector<int>{100, 200, 300}));
    // The map is always replaced whole.
    EXPECT_EQ(LevelData::map[0], 6);
    EXPECT_TRUE(logs.empty());
}

// Clamping happens in the setter alone: -3 passed to it becomes 0, while LMT -3 from a file is
// kept as -3. A leading plus sign is accepted in a file as well.
TEST_F(LevelsTest, LimitAmountNeverNegativeThroughThePropertyButFileValueStoredAsIs) {
    LevelData::LimitAmount(-3.0f);
    EXPECT_EQ(LevelData::limitAmount, 0.0f);
    LevelData::LimitAmount(12.5f);
    EXPECT_EQ(LevelData::LimitAmount(), 12.5f);
    ASSERT_TRUE(Load(1, Tmx({{"LMT", "-3"}}, Cells({{{0, 0}, 1}}))));
    EXPECT_EQ(LevelData::LimitAmount(), -3.0f);
    ASSERT_TRUE(Load(1, Tmx({{"LMT", "+15"}}, Cells({{{0, 0}, 1}}))));
    EXPECT_EQ(LevelData::LimitAmount(), 15.0f);
}

TEST_F(LevelsTest, LevelTwelveIsReadFromLevelsSlashTwelve) {
    // The number goes into the path without padding. Each text below has its own LMT, so the limit
    // after the load tells which one was read: 12 rather than 11, 22 or 99.
    EXPECT_EQ(LevelData::LevelPath(12), "Levels/12");
    pf::Resources::SetText("Levels/1", Tmx({{"LMT", "11"}}));
    pf::Resources::SetText("Levels/2", Tmx({{"LMT", "22"}}));
    pf::Resources::SetText("Levels/012", Tmx({{"LMT", "99"}}));
    pf::Resources::SetText("Levels/12", Tmx({{"LMT", "12"}}));
    ASSERT_TRUE(LevelData::LoadDataFromXML(12));
    EXPECT_EQ(LevelData::LimitAmount(), 12.0f);
}

TEST_F(LevelsTest, TilesAfterTheFirst770AreIgnored) {
    std::string text = Tmx({}, Cells({{{69, 10}, 5}}));
    // The two extra tiles have indexes 770 and 771, just past the last cell (69 * 11 + 10 = 769).
    // If they were read, "oops" would fail the load and the 3 would add red to the colour list.
    text.insert(text.find("  </data>"), "   <tile gid=\"oops\"/>\n   <tile gid=\"3\"/>\n");
    ASSERT_TRUE(Load(1, text));
    EXPECT_EQ(LevelData::map[kMapCells - 1], 5);
    EXPECT_EQ(LevelData::colorsDict, (Dict{{0, yellow}}));
}

// Everything a failed load must leave alone.
struct Snapshot {
    // Take fills these members by position, so both lists must keep the same order; two swapped
    // int fields would still compile. A static added to LevelData needs an entry in both places,
    // or a failed load could change it unnoticed.
    std::array<int, kMapCells> map;
    ModeGame mode;
    float limitAmount;
    int colors, star1, star2, star3, key;
    Dict colorsDict;
    std::vector<Mission> missions;
    bool startReadData;
    static Snapshot Take() {
        return {LevelData::map,          LevelData::mode,
                LevelData::limitAmount,  LevelData::colors,
                LevelData::star1,        LevelData::star2,
                LevelData::star3,        LevelData::key,
                LevelData::colorsDict,   LevelData::requestMissions,
                LevelData::startReadData};
    }
    bool operator==(const Snapshot&) const = default;
};

class LevelFailureTest : public LevelsTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because it resets the statics, clears the stored texts and
        // installs the log sink.
        LevelsTest::SetUp();
        // A level in play after a text file (startReadData set) and with goals, so no static
        // below is at its start value.
        pf::Resources::SetText("Levels/30", "MNS 500/2/0\ndata=\n1,2,3\n");
        ASSERT_TRUE(LevelData::LoadDataFromLocal(30));
        ASSERT_TRUE(Load(31, Tmx({{"GM", "1"},
                                  {"LMT", "17"},
                                  {"COLORS", "3"},
                                  {"STAR1", "10"},
                                  {"STAR2", "20"},
                                  {"STAR3", "30"}},
                                 Cells({{{0, 0}, 4}, {{3, 3}, 7}, {{5, 5}, 1}}))));
        // Goals are put in by hand after the last load because a tile map clears the list. The
        // limit of 9 likewise differs from the 17 in the file, so a reload of level 31 would not
        // pass for an untouched state.
        LevelData::requestMissions = {Mission(500, MissionType::Stars)};
        LevelData::LimitAmount(9.0f);
        before = Snapshot::Take();
    }
    // The load fails, says so in one line naming the file and the fault, and changes nothing.
    void ExpectRejected(bool loaded, const std::string& path, const std::string& fault) {
        EXPECT_FALSE(loaded);
        // On a mismatch this leaves the helper only, before logs[0] is read, and the calling test
        // goes on. Exactly one line is expected, so set-up and earlier steps must leave the log
        // empty; the clear at the end does that for the next case.
        ASSERT_EQ(logs.size(), 1u);
        EXPECT_EQ(logs[0].rfind("levels: " + path, 0), 0u) << logs[0];
        EXPECT_NE(logs[0].find(fault), std::string::npos) << logs[0];
        EXPECT_EQ(logs[0].find('\n'), std::string::npos) << logs[0];
        EXPECT_TRUE(Snapshot::Take() == before);
        logs.clear();
    }
    Snapshot before;
};

TEST_F(LevelFailureTest, BadTileMapsLeaveTheLevelBeforeIntact) {
    const std::vector<int> good = Cells({{{0, 0}, 2}});
    auto withValue = [&](const std::string& name, const std::string& value) {
        return Tmx({{"LMT", "50"}, {"STAR1", "1"}, {name, value}}, good);
    };
    auto withGid = [&](int index, const std::string& gid) {
        std::string t = Tmx({{"LMT", "50"}}, good);
        size_t at = 0;
        for (int i = 0; i <= index; ++i) at = t.find("<tile ", at + 1);
        size_t end = t.find("/>", at);
        t.replace(at, end - at, "<tile " + gid);
        return t;
    };
    std::string noValue = Tmx({}, good);
    noValue.insert(noValue.find(" </properties>"), "  <property name=\"LMT\" type=\"int\"/>\n");
    struct Case {
        std::string name, text, fault;
    };
    const std::vector<Case> cases = {
        {"fraction", withValue("LMT", "3.5"), "property LMT: value \"3.5\" is not a decimal"},
        {"hex", withValue("COLORS", "0x10"), "property COLORS: value \"0x10\""},
        {"leading space", withValue("STAR2", " 7"), "property STAR2: value \" 7\""},
        {"trailing space", withValue("STAR3", "7 "), "property STAR3: value \"7 \""},
        {"empty", withValue("GM", ""), "property GM: value \"\" is not a decimal integer"},
        {"empty gid", withGid(5, "gid=\"\""), "tile 5 (row 0, column 5): gid \"\""},
        {"sign only", withValue("STAR1", "-"), "value \"-\""},
        {"too big", withValue("LMT", "2147483648"), "value \"2147483648\""},
        // Moves are a float: at 10^8 taking one away gives the same count back.
        {"moves past 2^24", withValue("LMT", "100000000"),
         "property LMT: 100000000 moves, more than the 9999 a level may give"},
        {"moves past the bound", withValue("LMT", "10000"), "property LMT: 10000 moves"},
        {"no value", noValue, "property LMT has no value"},
        {"game mode", withValue("GM", "3"), "property GM: 3 is not a game mode"},
        {"animals without a creature", withValue("GM", "2"),
         "an Animals level (GM 2) with no creature (map value 8) cannot be won"},
        {"bad gid", withGid(14, "gid=\"x\""), "tile 14 (row 1, column 3): gid \"x\""},
        {"negative sign twice", withGid(0, "gid=\"--1\""), "tile 0 (row 0, column 0)"},
        {"too few tiles", Tmx({{"LMT", "50"}}, good, kMapCells - 1),
         "769 tile elements, the map needs 770"},
        {"no tiles", "<map><properties/></map>", "0 tile elements"},
        {"malformed", "<map>\n <properties>\n  <property name=\"LMT\" value=\"5\">\n</map>",
         ": line 4, column "},
        {"empty file", "", "line 1, column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRejected(Load(40, c.text), "Levels/40: ", c.fault);
    }
    // The same text is fine once repaired, so the faults above were the only ones.
    EXPECT_TRUE(Load(40, withValue("LMT", "35")));
    // The most moves a level may give still count down one at a time.
    ASSERT_TRUE(Load(40, withValue("LMT", std::to_string(kMaxLevelMoves))));
    LevelData::LimitAmount(LevelData::LimitAmount() - 1);
    EXPECT_EQ(LevelData::LimitAmount(), static_cast<float>(kMaxLevelMoves - 1));
    // Tiled saves an empty cell as <tile/>; that is an empty cell, not a fault.
    EXPECT_TRUE(Load(40, withGid(0, "")));
    EXPECT_EQ(LevelData::map[0], 0);
    // One creature is enough to make it an Animals level.
    EXPECT_TRUE(Load(40, Tmx({{"GM", "2"}}, Cells({{{0, 0}, 2}, {{0, 1}, kCreatureValue}}))));
    EXPECT_EQ(LevelData::mode, ModeGame::Animals);
    EXPECT_TRUE(logs.empty());
}

TEST_F(LevelFailureTest, MissingLevelFileIsReportedByItsPath) {
    ExpectRejected(LevelData::LoadDataFromXML(99), "Levels/99: ", "no such level file");
    ExpectRejected(LevelData::LoadDataFromXML(-1), "Levels/-1: ", "no such level file");
    // A level that cannot be loaded counts as a score target of 0. What this call logs is not
    // checked, hence the clear.
    EXPECT_EQ(LevelData::GetScoreTarget(99), 0);
    logs.clear();
}

TEST_F(LevelFailureTest, LogLineNamesTheFileBehindTheResource) {
    const std::string root = ::testing::TempDir() + "/pf_levels_root";
    std::system(("mkdir -p " + root + "/Levels").c_str());
    std::ofstream(root + "/Levels/7.tmx") << "<map>\n <layer>\n  <data>\n   <tile gid=\"1\">\n"
                                             "</map>\n";
    const std::string oldRoot = pf::Resources::root();
    pf::Resources::SetRoot(root);
    ExpectRejected(LevelData::LoadDataFromXML(7), "Levels/7 (" + root + "/Levels/7.tmx): line ",
                   "line 5, column");
    // The base tear-down does not restore the root, so it is put back here. This line is reached
    // even when ExpectRejected stops early.
    pf::Resources::SetRoot(oldRoot);
}

// A levels folder over a root that ships a good level under every number used below: a fault
// in the levels folder must be reported, not passed over for the shipped file.
class LevelFileKindTest : public LevelFailureTest {
  protected:
    void SetUp() override {
        // Levels 30 and 31 are loaded here from stored texts, before the root and the levels
        // folder are changed.
        LevelFailureTest::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        base = ::testing::TempDir() + "/pf_level_kinds_" + std::to_string(::getpid());
        root = base + "/root";
        dir = base + "/levels";
        std::filesystem::create_directories(root + "/Levels");
        std::filesystem::create_directories(dir);
        for (int n = 1; n <= 8; ++n)
            std::ofstream(root + "/Levels/" + std::to_string(n) + ".tmx") << good;
        oldRoot = pf::Resources::root();
        pf::Resources::SetRoot(root);
        pf::Resources::SetLevelsDir(dir);
    }
    void TearDown() override {
        // Both settings outlive the test, so they are put back before the folders they point to
        // are deleted.
        pf::Resources::SetLevelsDir("");
        pf::Resources::SetRoot(oldRoot);
        std::filesystem::remove_all(base);
        LevelFailureTest::TearDown();
    }
    std::string Where(int n) const {
        return "Levels/" + std::to_string(n) + " (" + dir + "/" + std::to_string(n) + ".tmx): ";
    }
    // Shipped under numbers 1 to 8; its limit of 12 is the sign that a load fell through to the
    // root.
    const std::string good = Tmx({{"LMT", "12"}}, Cells({{{0, 0}, 2}}));
    std::string base, root, dir, oldRoot;
};

TEST_F(LevelFileKindTest, FolderDeviceOrPipeInTheLevelsFolderIsRefusedByName) {
    std::filesystem::create_directory(dir + "/1.tmx");
    // The file type that counts is that of the link's target, here a device.
    std::filesystem::create_symlink("/dev/null", dir + "/2.tmx");
    ASSERT_EQ(::mkfifo((dir + "/3.tmx").c_str(), 0600), 0);  // opening it would wait for a writer
    std::filesystem::create_directory(dir + "/4");           // the bare name is looked for last
    ExpectRejected(LevelData::LoadDataFromXML(1), Where(1), "is a folder, not a file");
    ExpectRejected(LevelData::LoadDataFromXML(2), Where(2), "is not a regular file");
    ExpectRejected(LevelData::LoadDataFromXML(3), Where(3), "is not a regular file");
    // There is no 4.tmx in the levels folder, yet the folder named 4 is still found there before
    // the shipped 4.tmx in the root, so the load is refused instead of falling through.
    ExpectRejected(LevelData::LoadDataFromXML(4), "Levels/4 (" + dir + "/4): ", "is a folder");
    EXPECT_EQ(LevelData::GetScoreTarget(1), 0);
    logs.clear();
    // A good file in the levels folder, and the shipped one where the folder has none.
    std::ofstream(dir + "/5.tmx") << Tmx({{"LMT", "55"}}, Cells({{{0, 0}, 3}}));
    ASSERT_TRUE(LevelData::LoadDataFromXML(5));
    EXPECT_EQ(LevelData::LimitAmount(), 55.0f);
    ASSERT_TRUE(LevelData::LoadDataFromXML(6));
    EXPECT_EQ(LevelData::LimitAmount(), 12.0f);
    EXPECT_TRUE(logs.empty());
}

TEST_F(LevelFileKindTest, FileLargerThanTheBoundIsRefusedBeforeItIsRead) {
    // A good level padded with a comment past the bound, which would load if it were read.
    std::string padded = good + "<!--" + std::string(kMaxLevelFileBytes, ' ') + "-->\n";
    std::ofstream(dir + "/1.tmx") << padded;
    // The reported size is that of the whole file: the bound, plus the good level, plus 8
    // characters of comment marks and line end.
    ExpectRejected(LevelData::LoadDataFromXML(1), Where(1),
                   std::to_string(padded.size()) + " bytes, more than the " +
                       std::to_string(kMaxLevelFileBytes));
    // 8 GB of nothing (a sparse file): refused from its size, so no memory is taken for it.
    std::ofstream(dir + "/2.tmx").close();
    // 8 * 2^30 = 8589934592, the number expected in the log line; the unsigned long long literal
    // is needed because this does not fit a 32-bit int.
    std::filesystem::resize_file(dir + "/2.tmx", 8ull << 30);
    ExpectRejected(LevelData::LoadDataFromXML(2), Where(2), "8589934592 bytes, more than the");
    // The text readers hold to the same bound.
    ExpectRejected(LevelData::ProcessGameDataFromXML(padded, "big"), "big: ", "bytes, more than");
    ExpectRejected(LevelData::ProcessGameDataFromString("data=\n" + padded, "big"),
                   "big: ", "bytes, more than");
    // Up to the bound a file loads.
    std::string full = good + "<!--";
    // The size already counts the opening "<!--", and the 4 taken off make room for "-->" and the
    // line end, so the text ends exactly at the bound, which is itself allowed.
    full += std::string(kMaxLevelFileBytes - full.size() - 4, ' ') + "-->\n";
    ASSERT_EQ(full.size(), kMaxLevelFileBytes);
    std::ofstream(dir + "/3.tmx") << full;
    EXPECT_TRUE(LevelData::LoadDataFromXML(3));
    EXPECT_TRUE(logs.empty());
}

TEST_F(LevelsTest, TextLevelFileGivesModeMovesGoalsAndMap) {
    pf::Resources::SetText("Levels/5",
                           "GM=1\r\nLMT= 33 \r\nMNS 1500/0/ 3 /\r\n\r\ndata=\r\n"
                           "1,2,3,4,5,6,7,0,0,0,1\r\n,,5,\r\n");
    // This call does the loading as well: it reads the text file into the statics and returns the
    // amount of the Stars goal.
    EXPECT_EQ(LevelData::GetScoreTarget(5), 1500);
    EXPECT_EQ(LevelData::mode, ModeGame::Rounded);
    EXPECT_EQ(LevelData::LimitAmount(), 33.0f);
    // A goal's type comes from its position between the slashes: 1500 is first (Stars), 0 is
    // second (CircleEntity) and makes no goal, 3 is third (Entity). The empty piece after the last
    // slash is skipped.
    EXPECT_EQ(LevelData::requestMissions, (std::vector<Mission>{Mission(1500, MissionType::Stars),
                                                                Mission(3, MissionType::Entity)}));
    EXPECT_FALSE(LevelData::GetMission(MissionType::CircleEntity));
    EXPECT_EQ(LevelData::GetMission(MissionType::Entity)->amount, 3);
    // The first row fills cells 0 to 10. In ",,5," the empty pieces are skipped without taking a
    // column, so 5 lands in cell 11, the start of row 1.
    EXPECT_EQ(std::vector<int>(LevelData::map.begin(), LevelData::map.begin() + 14),
              (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 0, 0, 1, 5, 0, 0}));
    EXPECT_TRUE(LevelData::startReadData);

    // The marker is never cleared: a later file's plain lines are map rows from its first line.
    pf::Resources::SetText("Levels/6", "4,4\nMNS 0/9\n3\n");
    EXPECT_EQ(LevelData::GetScoreTarget(6), 0);  // no Stars goal
    EXPECT_EQ(LevelData::requestMissions,
              (std::vector<Mission>{Mission(9, MissionType::CircleEntity)}));
    // Rows overwrite only the cells they give, so the rest of the map survives from level 5: "4,4"
    // replaces cells 0 and 1, and "3" replaces the 5 in cell 11. The MNS line between them does
    // not count as a row.
    EXPECT_EQ(std::vector<int>(LevelData::map.begin(), LevelData::map.begin() + 13),
              (std::vector<int>{4, 4, 3, 4, 5, 6, 7, 0, 0, 0, 1, 3, 0}));

    // A tile map has no goals.
    ASSERT_TRUE(Load(7, Tmx({})));
    EXPECT_TRUE(LevelData::requestMissions.empty());
    EXPECT_TRUE(logs.empty());
}

TEST_F(LevelFailureTest, BadTextLevelFilesChangeNothing) {
    struct Case {
        std::string name, text, fault;
    };
    std::string rows = "data=\n";
    for (int r = 0; r < kRows + 1; ++r) rows += "1\n";
    const std::vector<Case> cases = {
        {"mode", "GM=x\n", "line 1: \"x\" is not a decimal integer"},
        {"mode range", "GM=4\n", "line 1: 4 is not a game mode"},
        {"moves", "GM=0\n\nLMT=3.5\n", "line 3: \"3.5\""},
        {"too many moves", "LMT=100000000\n", "line 1: LMT: 100000000 moves, more than the 9999"},
        {"goal", "MNS 10/a\n", "line 1: \"a\""},
        {"cell", "data=\n1,2\n1, x ,3\n", "line 3: \"x\""},
        {"blank cell", "data=\n1, ,3\n", "line 2: \"\""},
        {"wide row", "data=\n1,1,1,1,1,1,1,1,1,1,1,1\n", "line 2: 12 values in a map row"},
        {"tall map", rows, "line 72: more than 70 map rows"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pf::Resources::SetText("Levels/41", c.text);
        ExpectRejected(LevelData::LoadDataFromLocal(41), "Levels/41: ", c.fault);
    }
}

TEST_F(LevelsTest, LoadDataFromUrlChangesNothing) {
    // A loadable text with LMT 3 is in place, so a limit still at its start value of 40 shows that
    // the call did not read it.
    pf::Resources::SetText("Levels/1", Tmx({{"LMT", "3"}}));
    LevelData::LoadDataFromURL(1);
    EXPECT_EQ(LevelData::LimitAmount(), 40.0f);
    EXPECT_TRUE(logs.empty());
}

}  // namespace
}  // namespace levels_test
