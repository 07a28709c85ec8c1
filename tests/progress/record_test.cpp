// The player record on its own: what it reads, what it writes, and that every write the game
// counts on is flushed (a second reader of the file sees only flushed values).
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/application.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"
#include "progress/record_time.hpp"
#include "tests/platform/prefs/faulty_disk.hpp"
#include "tests/progress/record_store.hpp"

namespace {

using Record = popfield::test::RecordStoreTest;

// No frame is ticked between making the record and reading the file, so the starting values must
// be written and flushed while the component is being added.
TEST_F(Record, FirstStartStoresTheStartingRecordDurably) {
    InitScript& r = NewRecord();
    EXPECT_EQ(InitScript::Instance.get(), &r);
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(InitScript::Gems, 5);
    EXPECT_EQ(r.FiveBallsBoost + r.ColorBallBoost + r.FireBallBoost, 0);
    for (const char* key : {"Lifes", "Gems"}) EXPECT_EQ(CommittedInt(key), 5) << key;
    for (const char* key : {"Lauched", "Music", "Sound"}) EXPECT_EQ(CommittedInt(key), 1) << key;
    // The optional is empty: a first start writes no row for this boost, and its stock of 0 comes
    // from the missing key.
    EXPECT_FALSE(Committed("FireBallBoost"));
}

TEST_F(Record, ReturningPlayerIsReadBackAndKeepsTheSettings) {
    Returning(2, 40);
    pf::Prefs::SetFloat("RestLifeTimer", 300.5f);
    pf::Prefs::SetString("DateOfExit", "2026-12-28T11:00:00");
    pf::Prefs::SetInt("FireBallBoost", 3);
    // Spending without stock leaves -1, so a negative stock is a value the game itself can store.
    // It is read back as it is, unlike negative lives or gems, which are read as 0.
    pf::Prefs::SetInt("ColorBallBoost", -1);
    pf::Prefs::SetInt("Music", 0);
    // Returning flushed only its own three keys, so the second reader would not see Music without
    // this flush.
    pf::Prefs::Flush();

    InitScript& r = NewRecord();
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_EQ(InitScript::Gems, 40);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, 300.5f);
    EXPECT_EQ(InitScript::DateOfExit, "2026-12-28T11:00:00");
    EXPECT_EQ(r.FireBallBoost, 3);
    EXPECT_EQ(r.ColorBallBoost, -1);
    EXPECT_EQ(r.FiveBallsBoost, 0);
    EXPECT_EQ(CommittedInt("Music"), 0);  // not a first launch: the player's choice stays

    // Every scene's instance works on the same lives; the last one made is the live one.
    InitScript& second = NewRecord();
    EXPECT_EQ(InitScript::Instance.get(), &second);
    InitScript::Lifes = 4;
    EXPECT_EQ(r.GetLife(), 4);
}

TEST_F(Record, LifeOperationsClampStoreAndFlush) {
    const struct {
        const char* what;
        int lives;
        std::function<void(InitScript&)> op;
        int want;
        int wantStored;  // the store starts at 7 so that a skipped write shows
    } cases[] = {
        {"AddLife at the cap", 5, [](InitScript& r) { r.AddLife(1); }, 5, 5},
        {"AddLife below the cap", 2, [](InitScript& r) { r.AddLife(2); }, 4, 4},
        {"AddLife past the cap", 4, [](InitScript& r) { r.AddLife(3); }, 5, 5},
        {"SpendLife", 3, [](InitScript& r) { r.SpendLife(1); }, 2, 2},
        {"SpendLife with none left", 0, [](InitScript& r) { r.SpendLife(1); }, 0, 7},
        {"RestoreLifes", 1, [](InitScript& r) { r.RestoreLifes(); }, 5, 5},
        {"GetLife within the cap", 3, [](InitScript& r) { r.GetLife(); }, 3, 7},
    };
    // A wantStored of 7 means that the operation wrote nothing. For the row past the cap, 4 and 3
    // make 7, which is cut to 5 in memory and in the file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Returning(7, 0);
        InitScript& r = NewRecord();
        // Set after the record is made, because making it loads the stored 7 into the same static.
        InitScript::Lifes = c.lives;
        c.op(r);
        EXPECT_EQ(InitScript::Lifes, c.want);
        EXPECT_EQ(CommittedInt("Lifes"), c.wantStored);
        // Destroyed only after the checks: a record also saves when it is disabled, which could
        // cover up a write that the operation skipped.
        pf::Destroy(&r.sceneObject());
        pf::Engine::Get().Tick(1.0 / 60);
    }
}

TEST_F(Record, EditedStoreAboveTheCapIsLoweredByTheFirstGetLife) {
    Returning(9, 0);
    InitScript& r = NewRecord();
    // Loading does not apply the cap, so 9 stands until GetLife lowers it to 5 and stores that.
    // The lower bound differs: a negative count becomes 0 as it is read.
    EXPECT_EQ(InitScript::Lifes, 9);
    EXPECT_EQ(r.GetLife(), 5);
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(CommittedInt("Lifes"), 5);
}

TEST_F(Record, GemsAreStoredAtOnceAndSpendingDoesNotCheckTheBalance) {
    InitScript& r = NewRecord();
    r.AddGems(7);
    // A first start gives 5 gems, so the file goes through 12, 9 and -11. Nothing stops at 0 here,
    // though a record made later would read a negative balance as 0.
    EXPECT_EQ(CommittedInt("Gems"), 12);
    r.SpendGems(3);
    EXPECT_EQ(CommittedInt("Gems"), 9);
    r.SpendGems(20);  // callers compare the price first
    EXPECT_EQ(InitScript::Gems, -11);
    EXPECT_EQ(CommittedInt("Gems"), -11);
}

TEST_F(Record, PauseSavesTheRecordButNotAZeroCountdown) {
    Returning(3, 8);
    // A value other than 0 is planted so that a pause which wrote the zero countdown would show.
    pf::Prefs::SetFloat("RestLifeTimer", 123);
    pf::Prefs::Flush();
    NewRecord();
    InitScript::RestLifeTimer = 0;
    InitScript::Lifes = 2;
    InitScript::Gems = 11;
    // Moves the clock away from the moment the record was made, so the stored exit date must come
    // from the pause itself.
    pf::DeviceClock::Advance(90);

    pf::Application::SetPaused(true);
    EXPECT_EQ(CommittedFloat("RestLifeTimer"), 123);
    EXPECT_EQ(CommittedInt("Lifes"), 2);
    EXPECT_EQ(CommittedInt("Gems"), 11);
    EXPECT_EQ(Committed("DateOfExit"), InitScriptName::FormatDateOfExit(pf::DeviceClock::Now()));

    // Coming back is the countdown's business: nothing is written.
    InitScript::Lifes = 1;
    // The 1 set in memory would reach the file if resuming saved anything; the file must keep the
    // 2 from the pause.
    pf::Application::SetPaused(false);
    EXPECT_EQ(CommittedInt("Lifes"), 2);

    InitScript::RestLifeTimer = 42.5f;
    pf::Application::SetPaused(true);
    EXPECT_EQ(CommittedFloat("RestLifeTimer"), 42.5);
}

TEST_F(Record, DisablingSavesTheCountdownEvenAtZero) {
    Returning(3, 8);
    pf::Prefs::SetFloat("RestLifeTimer", 123);
    pf::Prefs::SetString("DateOfExit", "2026-01-01T00:00:00");
    pf::Prefs::Flush();
    InitScript& r = NewRecord();
    InitScript::RestLifeTimer = 0;
    InitScript::Gems = 4;
    // Disabling takes a different path from pausing: here the zero countdown replaces the stored
    // 123, where a pause would have kept it.
    r.sceneObject().SetActive(false);
    EXPECT_EQ(CommittedFloat("RestLifeTimer"), 0);
    EXPECT_EQ(CommittedInt("Gems"), 4);
    // The clock has not moved since SetUp, so the moment is still kNoon. Formatting the expected
    // text with the same function keeps the check independent of the machine's time zone.
    EXPECT_EQ(Committed("DateOfExit"), InitScriptName::FormatDateOfExit(kNoon));
}

TEST_F(Record, LeavingForTheGameSceneKeepsTheExitMoment) {
    // The scenes are empty because only their names matter: the record decides by the scene being
    // loaded whether to stamp the exit.
    pf::SceneManager::Register("map", [] {});
    pf::SceneManager::Register("game", [] {});
    const struct {
        const char* next;
        bool stamped;
    } cases[] = {{"map", true}, {"game", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.next);
        pf::Prefs::SetString("DateOfExit", "2026-01-01T00:00:00");
        pf::Prefs::Flush();
        // Each round needs a new record, since the load below removes the last one with its scene.
        NewRecord();
        ASSERT_TRUE(pf::SceneManager::LoadSceneNow(c.next));  // unloads the record's scene
        EXPECT_EQ(Committed("DateOfExit"),
                  c.stamped ? InitScriptName::FormatDateOfExit(kNoon) : "2026-01-01T00:00:00");
        // The countdown is saved on both ways out; only the exit date depends on the next scene.
        EXPECT_EQ(CommittedFloat("RestLifeTimer"), InitScript::RestLifeTimer);
    }
}

// These texts are keys in players' stores, so changing their form would leave saved stars and
// scores unread. Only the stars key is padded: level 7 gives 007 there but plain Score7, and level
// 1000 keeps its four digits.
TEST(RecordKeys, StarsKeyPadsToThreeDigitsAndNeverCuts) {
    const struct {
        int level;
        const char* stars;
        const char* score;
    } cases[] = {{7, "Level.007.StarsCount", "Score7"},
                 {123, "Level.123.StarsCount", "Score123"},
                 {1000, "Level.1000.StarsCount", "Score1000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(InitScriptName::StarsKey(c.level), c.stars);
        EXPECT_EQ(InitScriptName::ScoreKey(c.level), c.score);
    }
}

// ---- what a store that was edited, damaged or cannot be read gives the record ---------------

void Plant(const std::string& dir, const char* sql) {
    // Writes over a separate SQLite connection, because the typed setters of Prefs could not plant
    // a value of the wrong type.
    sqlite3* db = nullptr;
    // A fatal assertion in a helper ends the helper only; the calling test is marked as failed but
    // runs on.
    ASSERT_EQ(sqlite3_open((dir + "/prefs.db").c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(Record, AFirstLaunchOnlyOnAStoreWithNoRecord) {
    // The rule is that any trace of a record makes the player a returning one, even a marker or
    // lives that cannot be read. Treating such a store as new would overwrite what is still good
    // in it. A key such as OpenLevel is no such trace.
    const struct {
        const char* what;
        const char* rows;  // planted in the file before the record is made
        bool first;
    } cases[] = {
        {"empty store", "", true},
        {"only settings outside the record", "INSERT INTO prefs VALUES ('OpenLevel', 0, 3);", true},
        {"\"Lauched\" of the wrong type",
         "INSERT INTO prefs VALUES ('Lauched', 0, 'yes'), ('Lifes', 0, 2), ('Gems', 0, 40);",
         false},
        {"no marker but lives and gems",
         "INSERT INTO prefs VALUES ('Lifes', 0, 2), ('Gems', 0, 40);", false},
        {"every value unreadable",
         "INSERT INTO prefs VALUES ('Lauched', 0, 1.5), ('Lifes', 0, 'x'), ('Gems', 2, 'y');",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Prefs::Close();
        std::filesystem::remove_all(dir);
        // Opened once just to create the file and the prefs table that Plant inserts into, then
        // closed, so that the second open reads the planted rows.
        ASSERT_TRUE(pf::Prefs::Open(dir));
        pf::Prefs::Close();
        Plant(dir, c.rows);
        ASSERT_TRUE(pf::Prefs::Open(dir));
        // Taken before the record is made, so the comparisons below show whether making it changed
        // either row.
        const std::optional<std::string> marker = Committed("Lauched");
        const std::optional<std::string> lives = Committed("Lifes");
        NewRecord();
        if (c.first) {
            EXPECT_EQ(InitScript::Lifes, 5);
            EXPECT_EQ(CommittedInt("Lauched"), 1);
            EXPECT_EQ(CommittedInt("Music"), 1);
        } else {
            // The rows are left as they are; what cannot be read counts as its default.
            EXPECT_EQ(Committed("Lauched"), marker);
            EXPECT_EQ(Committed("Lifes"), lives);
            EXPECT_FALSE(Committed("Music"));
            // Lives of 2 give 2, while the text 'x' gives the default of 0, not the 5 of a first
            // start.
            EXPECT_EQ(InitScript::Lifes, pf::Prefs::GetInt("Lifes", 0));
        }
        // Takes the record down while the store is still open, in the same order as TearDown,
        // before the next round closes and deletes it.
        pf::Engine::Reset();
    }
}

TEST_F(Record, AWrongTypedMarkerKeepsGoodLivesAndGems) {
    pf::Prefs::Close();
    Plant(dir, "INSERT INTO prefs VALUES ('Lauched', 0, 'yes'), ('Lifes', 0, 2), ('Gems', 0, 40)");
    ASSERT_TRUE(pf::Prefs::Open(dir));
    logs.clear();
    NewRecord();
    EXPECT_EQ(InitScript::Lifes, 2);
    EXPECT_EQ(InitScript::Gems, 40);
    EXPECT_EQ(CommittedInt("Lifes"), 2);
    EXPECT_EQ(CommittedInt("Gems"), 40);
    // Compared as text, since CommittedInt would throw from std::stoi on this value. The marker is
    // not repaired to 1.
    EXPECT_EQ(Committed("Lauched"), "yes");
}

TEST_F(Record, ValuesOutOfRangeAreReadInRangeWithALogLine) {
    Returning(-5, -3);
    pf::Prefs::SetInt(InitScriptName::StarsKey(41), 99);
    pf::Prefs::SetInt(InitScriptName::ScoreKey(41), -1);
    pf::Prefs::SetInt(InitScriptName::StarsKey(42), -2);
    pf::Prefs::Flush();
    logs.clear();
    InitScript& r = NewRecord();
    EXPECT_EQ(InitScript::Lifes, 0);
    EXPECT_EQ(InitScript::Gems, 0);
    // One line for each clamped value, and the order is checked too: gems are reported before
    // lives.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_NE(logs[0].find("-3"), std::string::npos) << logs[0];
    EXPECT_NE(logs[1].find("-5"), std::string::npos) << logs[1];
    // Left in the store until the game changes them.
    EXPECT_EQ(CommittedInt("Lifes"), -5);
    // Adds to the clamped 0, so the result is 1; adding to the stored -5 would have given -4.
    r.AddLife(1);  // a win
    EXPECT_EQ(InitScript::Lifes, 1);
    EXPECT_EQ(CommittedInt("Lifes"), 1);

    EXPECT_EQ(InitScriptName::StoredStars(41), 3);
    EXPECT_EQ(InitScriptName::StoredScore(41), 0);
    EXPECT_EQ(InitScriptName::StoredStars(42), 0);
    EXPECT_EQ(InitScriptName::StoredStars(41), 3);  // read every frame: logged once
    // Two lines came from making the record and three from the two star counts and the score; the
    // repeated read of level 41 adds none.
    EXPECT_EQ(logs.size(), 5u);
    EXPECT_EQ(CommittedInt(InitScriptName::StarsKey(41)), 99);
}

// A store that could not be read at first: the record plays on starting values in memory, and
// once the file reads, the player's own record comes back instead of being overwritten.
TEST_F(Record, AStoreReadLateBringsBackThePlayersRecord) {
    using popfield::test::FaultyDisk;
    // Puts a good record in the file before the fault, so there is something to bring back.
    Returning(2, 40);
    pf::Prefs::Close();
    FaultyDisk::Install();
    FaultyDisk::Set(FaultyDisk::Fault::ReadError);
    // Opening fails, yet the record still works on starting values in memory, as the 5 lives below
    // show.
    EXPECT_FALSE(pf::Prefs::Open(dir));
    InitScript& r = NewRecord();
    EXPECT_EQ(InitScript::Lifes, 5);
    FaultyDisk::Set(FaultyDisk::Fault::None);

    r.SpendLife(1);  // saves, and the store reads the file at last
    // The life spent on the temporary record is dropped: 5 less 1 would be 4, and taking it from
    // the player's own 2 would give 1.
    EXPECT_EQ(r.GetLife(), 2);
    EXPECT_EQ(InitScript::Gems, 40);
    r.AddGems(1);
    // 40 from the file plus 1; building on the temporary 5 would have stored 6 over the player's
    // gems.
    EXPECT_EQ(CommittedInt("Gems"), 41);
    EXPECT_EQ(CommittedInt("Lifes"), 2);
    EXPECT_EQ(CommittedInt("Lauched"), 1);
    EXPECT_FALSE(pf::Prefs::saveFailing());
    FaultyDisk::Uninstall();
}

}  // namespace
