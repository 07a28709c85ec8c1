#include "platform/prefs/prefs.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "tests/platform/prefs/faulty_disk.hpp"

namespace fs = std::filesystem;
using pf::Prefs;

namespace {

// Gives a test an empty folder and a record of the log lines, and closes the store on both sides
// of it, since Prefs state outlives any one fixture.
class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::Close();
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/pf_prefs_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        // The sink holds a pointer to this fixture, so TearDown must take it out before the
        // fixture is destroyed.
        pf::SetLogSink([this](const std::string& line) { logs_.push_back(line); });
    }
    void TearDown() override {
        // Closed first, while the folder still exists, because closing writes pending changes to
        // the file.
        Prefs::Close();
        pf::SetLogSink(nullptr);
        // With an error code, a folder that cannot be removed does not throw out of TearDown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    std::string dbFile() const { return dir_ + "/prefs.db"; }
    // Makes the checks that follow read what reached the file. A failed assertion here leaves only
    // this helper; the calling test carries on.
    void Reopen() {
        Prefs::Close();
        ASSERT_TRUE(Prefs::Open(dir_));
    }
    // Moved-aside stores in the data folder (their -wal/-shm companions not counted).
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_)) {
            std::string name = e.path().filename().string();
            // Names of four characters or fewer get an empty tail, so the subtraction cannot wrap.
            // "prefs.db.corrupt-17-wal" has the tail "-wal" and is skipped; "prefs.db.corrupt-17"
            // is counted.
            std::string tail = name.size() > 4 ? name.substr(name.size() - 4) : "";
            if (name.rfind("prefs.db.corrupt-", 0) == 0 && tail != "-wal" && tail != "-shm")
                out.push_back(name);
        }
        return out;
    }
    // Replaces the whole file. The temporary stream is destroyed at the end of the statement, so
    // the bytes are written out before the function returns.
    static void WriteFile(const std::string& p, const std::string& bytes) {
        std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
    }
    // A missing file reads as an empty string, the same as an empty one.
    static std::string ReadFile(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::string dir_;
    // Lines in the order they were logged, since SetUp or the last clear().
    std::vector<std::string> logs_;
};

TEST_F(PrefsTest, WorksInMemoryWithoutOpen) {
    EXPECT_FALSE(Prefs::isPersistent());
    EXPECT_EQ(Prefs::path(), "");
    Prefs::SetInt("a", 3);
    // With no file behind the store, a flush must neither fail nor drop the value.
    Prefs::Flush();
    EXPECT_EQ(Prefs::GetInt("a"), 3);
    // Nothing was saved anywhere, so closing forgets the key.
    Prefs::Close();
    EXPECT_FALSE(Prefs::HasKey("a"));
}

TEST_F(PrefsTest, OpenCreatesMissingFolders) {
    std::string nested = dir_ + "/a/b/c";
    EXPECT_TRUE(Prefs::Open(nested));
    EXPECT_TRUE(Prefs::isPersistent());
    EXPECT_EQ(Prefs::path(), nested + "/prefs.db");
    EXPECT_TRUE(fs::exists(nested + "/prefs.db"));
    // Making the folders and a first file is normal, and nothing is logged for it.
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PrefsTest, ValuesOfEachTypeSurviveReopen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<int> ints = {0, -1, 42, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()};
    // The awkward cases: 0.1f has no exact binary form, 1e-38f is below the smallest normal float,
    // 3.4e38f is close to the largest, and SQLite turns a bound NaN into NULL, so it needs care to
    // come back as NaN.
    const std::vector<float> floats = {0.0f, -2.5f, 0.1f, 1e-38f, 3.4e38f, -inf, nan};
    // The explicit length 10 keeps the text after the NUL, where a plain literal would stop at
    // "nul". The last string is longer than a default 4096-byte page.
    const std::vector<std::string> strings = {"", "hello", std::string("nul\0inside", 10),
                                              "\xC3\xA9t\xC3\xA9 \xF0\x9F\x8E\x88",
                                              std::string(10000, 'x')};
    ASSERT_TRUE(Prefs::Open(dir_));
    for (size_t i = 0; i < ints.size(); ++i) Prefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) Prefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < strings.size(); ++i)
        Prefs::SetString("s" + std::to_string(i), strings[i]);
    Reopen();
    // The defaults passed from here on (7, 7.0f, "def") are not among the stored values, so a lost
    // row cannot pass for a saved one. That matters most for the empty string, which must come
    // back empty and not as the default.
    for (size_t i = 0; i < ints.size(); ++i)
        EXPECT_EQ(Prefs::GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) {
        float got = Prefs::GetFloat("f" + std::to_string(i), 7.0f);
        // NaN is not equal to itself, so an equality check would fail even on a correct result.
        if (std::isnan(floats[i])) {
            EXPECT_TRUE(std::isnan(got)) << "float " << i;
        } else {
            EXPECT_EQ(got, floats[i]) << "float " << i;
        }
    }
    for (size_t i = 0; i < strings.size(); ++i)
        EXPECT_EQ(Prefs::GetString("s" + std::to_string(i), "def"), strings[i]) << "string " << i;
}

TEST_F(PrefsTest, KeysAreDataNotSql) {
    // Quotes and a whole SQL statement must not end the key early, and % and _ must not act as
    // wildcards. The empty key is a key like the others.
    const std::vector<std::string> keys = {"'",           "a'); DROP TABLE prefs; --", "\"q\"",
                                           "%_*",         std::string("k\0ey", 4),     "",
                                           "\xE2\x98\x83"};
    ASSERT_TRUE(Prefs::Open(dir_));
    // Values run from 100 to 106, one per key, so two keys sharing a row would show up as a wrong
    // number.
    for (size_t i = 0; i < keys.size(); ++i) Prefs::SetInt(keys[i], static_cast<int>(i) + 100);
    Reopen();
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(Prefs::GetInt(keys[i], -1), static_cast<int>(i) + 100) << "key #" << i;
    // Embedded NUL must not alias the shorter key.
    EXPECT_FALSE(Prefs::HasKey("k"));
}

TEST_F(PrefsTest, ReadingAsAnotherTypeGivesTheDefault) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("int", 5);
    Prefs::SetFloat("float", 5.0f);
    // Text that would parse as a number is still text: GetInt must not turn it into 5.
    Prefs::SetString("string", "5");
    // The first pass checks the values as just set, the second as loaded from the file by the
    // Reopen at the end of the loop.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "cached" : "after reopen");
        EXPECT_EQ(Prefs::GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetString("int", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("float", -1), -1);
        EXPECT_EQ(Prefs::GetString("float", "d"), "d");
        EXPECT_EQ(Prefs::GetInt("string", -1), -1);
        EXPECT_EQ(Prefs::GetFloat("string", -1.0f), -1.0f);
        EXPECT_EQ(Prefs::GetInt("missing", -1), -1);
        Reopen();
    }
}

TEST_F(PrefsTest, OverwritingChangesTheStoredType) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("k", 1);
    // Puts an integer row in the file first, so the text has to replace a saved row and its type.
    Prefs::Flush();
    Prefs::SetString("k", "now text");
    Reopen();
    EXPECT_EQ(Prefs::GetInt("k", -1), -1);
    EXPECT_EQ(Prefs::GetString("k"), "now text");
}

TEST_F(PrefsTest, DeleteHasAndDeleteAllPersist) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("keep", 1);
    Prefs::SetInt("drop", 2);
    // Both keys are in the file before one is deleted, so the deletion has to reach the file and
    // not just cancel a pending write.
    Prefs::Flush();
    Prefs::DeleteKey("drop");
    // Deleting a key that does not exist must have no effect on the others.
    Prefs::DeleteKey("never-there");
    EXPECT_TRUE(Prefs::HasKey("keep"));
    EXPECT_FALSE(Prefs::HasKey("drop"));
    Reopen();
    EXPECT_TRUE(Prefs::HasKey("keep"));
    EXPECT_FALSE(Prefs::HasKey("drop"));

    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("keep"));
    Prefs::SetInt("after", 3);  // a write after DeleteAll in the same transaction stays
    Reopen();
    EXPECT_FALSE(Prefs::HasKey("keep"));
    EXPECT_EQ(Prefs::GetInt("after"), 3);
}

TEST_F(PrefsTest, CloseFlushesPendingWrites) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("unflushed", 9);
    // No Flush before this: closing alone has to save the value.
    Prefs::Close();
    // After closing, the store is an empty one in memory, and the value is only in the file.
    EXPECT_FALSE(Prefs::HasKey("unflushed"));
    EXPECT_FALSE(Prefs::isPersistent());
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_EQ(Prefs::GetInt("unflushed"), 9);
}

// A file store with some rows, closed, so tests can damage it.
void MakeStore(const std::string& dir, int rows) {
    ASSERT_TRUE(Prefs::Open(dir));
    // Row i is 200 copies of one letter, so row 27 is all 'b'. With 300 rows the values alone take
    // 60,000 bytes, or at least 15 pages of 4096.
    for (int i = 0; i < rows; ++i)
        Prefs::SetString("row" + std::to_string(i),
                         std::string(200, static_cast<char>('a' + i % 26)));
    // Closed so that no connection holds the file while a test rewrites it.
    Prefs::Close();
}

TEST_F(PrefsTest, UnreadableFileIsMovedAsideWithOneLogLine) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& dir, const std::string& file);
    };
    const Case cases[] = {
        {"text file",
         [](const std::string&, const std::string& f) {
             WriteFile(f, "this is not a database, it is a note\n");
         }},
        {"scribbled pages",
         [](const std::string& d, const std::string& f) {
             MakeStore(d, 300);
             std::string bytes = ReadFile(f);
             ASSERT_GT(bytes.size(), 5u * 4096);
             for (size_t i = 4096; i < 5 * 4096; ++i) bytes[i] = static_cast<char>(0xA5 ^ i);
             WriteFile(f, bytes);
         }},
        {"truncated",
         [](const std::string& d, const std::string& f) {
             MakeStore(d, 300);
             fs::resize_file(f, fs::file_size(f) / 2);
         }},
        {"damaged free list",
         [](const std::string& d, const std::string& f) {
             // Rows read fine; only the integrity check sees the broken free-page list.
             MakeStore(d, 300);
             ASSERT_TRUE(Prefs::Open(d));
             Prefs::DeleteAll();
             Prefs::Close();
             std::string bytes = ReadFile(f);
             auto be = [&](size_t at, int n) {
                 size_t v = 0;
                 for (int i = 0; i < n; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
                 return v;
             };
             size_t pageSize = be(16, 2), trunk = be(32, 4);
             ASSERT_GT(trunk, 1u) << "expected free pages after DeleteAll";
             for (size_t i = 0; i < 8; ++i) bytes[(trunk - 1) * pageSize + i] = '\x7f';
             WriteFile(f, bytes);
         }},
        {"damaged header",
         [](const std::string& d, const std::string& f) {
             MakeStore(d, 10);
             std::string bytes = ReadFile(f);
             for (size_t i = 0; i < 100; ++i) bytes[i] = 'Z';
             WriteFile(f, bytes);
         }},
        {"foreign table",
         [](const std::string&, const std::string& f) {
             // A valid SQLite file whose prefs table has other columns.
             sqlite3* db = nullptr;
             ASSERT_EQ(sqlite3_open(f.c_str(), &db), SQLITE_OK);
             EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE prefs (a, b)", nullptr, nullptr, nullptr),
                       SQLITE_OK);
             sqlite3_close(db);
         }},
        {"folder in its place",
         [](const std::string&, const std::string& f) { fs::create_directories(f + "/inner"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::Close();
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        c.damage(dir_, dbFile());
        if (HasFatalFailure()) return;
        logs_.clear();

        EXPECT_TRUE(Prefs::Open(dir_));
        EXPECT_TRUE(Prefs::isPersistent());
        EXPECT_EQ(Prefs::path(), dbFile());
        std::vector<std::string> aside = AsideFiles();
        ASSERT_EQ(aside.size(), 1u);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_EQ(logs_[0].rfind("prefs: ", 0), 0u) << logs_[0];
        EXPECT_NE(logs_[0].find(dbFile()), std::string::npos) << logs_[0];
        EXPECT_NE(logs_[0].find(dir_ + "/" + aside[0]), std::string::npos) << logs_[0];
        EXPECT_EQ(Prefs::movedAside(), dir_ + "/" + aside[0]);
        EXPECT_FALSE(Prefs::HasKey("row0"));
        EXPECT_EQ(Prefs::GetInt("row0", 77), 77);

        // The fresh file is a working store.
        Prefs::SetInt("fresh", 1);
        Reopen();
        EXPECT_EQ(Prefs::GetInt("fresh"), 1);
        EXPECT_EQ(logs_.size(), 1u);
    }
}

TEST_F(PrefsTest, MovingAsideNeverOverwritesAnEarlierCopy) {
    // Earlier copies for every second this test may see.
    long long now = static_cast<long long>(std::time(nullptr));
    // Moved files are named after the time in seconds, so this occupies the names for now to now +
    // 9. A move within that time must find another name.
    for (long long t = now; t < now + 10; ++t)
        WriteFile(dbFile() + ".corrupt-" + std::to_string(t), "earlier " + std::to_string(t));
    WriteFile(dbFile(), "garbage one");
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::Close();
    // Probably still the same second, so this copy must avoid the first moved file's name as well.
    WriteFile(dbFile(), "garbage two");
    ASSERT_TRUE(Prefs::Open(dir_));

    // Ten earlier copies and the two moved here.
    EXPECT_EQ(AsideFiles().size(), 12u);
    for (long long t = now; t < now + 10; ++t)
        EXPECT_EQ(ReadFile(dbFile() + ".corrupt-" + std::to_string(t)),
                  "earlier " + std::to_string(t));
    ASSERT_EQ(logs_.size(), 2u);
    EXPECT_NE(logs_[0].find(".corrupt-"), std::string::npos);
    // The lines contain the new names, so equal lines would mean that both files went to the same
    // place.
    EXPECT_NE(logs_[0], logs_[1]);
}

TEST_F(PrefsTest, StaleWalOfABadFileMovesAsideWithIt) {
    WriteFile(dbFile(), "not a database");
    // A -wal left beside a new database would be taken for that database's own log, so it has to
    // move too.
    WriteFile(dbFile() + "-wal", "stale log");
    ASSERT_TRUE(Prefs::Open(dir_));
    std::vector<std::string> aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u);
    // The log goes with the file under the same new name, and the fresh store has its own.
    EXPECT_EQ(ReadFile(dir_ + "/" + aside[0] + "-wal"), "stale log");
    // Holds as well when the new store has no log yet, since ReadFile then gives an empty string.
    EXPECT_NE(ReadFile(dbFile() + "-wal"), "stale log");
}

TEST_F(PrefsTest, UnwritableFolderFallsBackToMemoryWithAWarning) {
    // A folder cannot be made below a regular file, not even by root, so this fails where a
    // permission bit might not.
    WriteFile(dir_ + "/file", "a regular file");
    const std::string bad = dir_ + "/file/sub";
    EXPECT_FALSE(Prefs::Open(bad));
    EXPECT_FALSE(Prefs::isPersistent());
    // With no store file at all the path is empty, unlike a file that exists but cannot be
    // written, which keeps its path.
    EXPECT_EQ(Prefs::path(), "");
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0].rfind("prefs: ", 0), 0u);
    EXPECT_NE(logs_[0].find(bad), std::string::npos) << logs_[0];
    // The game carries on with an in-memory store.
    Prefs::SetString("name", "player");
    Prefs::Flush();
    EXPECT_EQ(Prefs::GetString("name"), "player");
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(PrefsTest, WritesThatFailAreRedoneOnALaterFlush) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("before", 1);
    // "before" must be in the file, so that its deletion below is a change that still has to be
    // saved.
    Prefs::Flush();
    // Another connection holding the write lock makes our writes fail as busy.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    // Takes the write lock at once without changing anything. Reads by other connections still
    // work.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    Prefs::SetInt("during", 2);
    // A deletion that fails to save has to be remembered just like a new value.
    Prefs::DeleteKey("before");
    Prefs::Flush();  // still locked: fails again, without a second log line
    EXPECT_TRUE(Prefs::saveFailing());
    // Reads follow the player's changes even though none of them has reached the file.
    EXPECT_EQ(Prefs::GetInt("during"), 2);
    EXPECT_FALSE(Prefs::HasKey("before"));
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0].rfind("prefs: ", 0), 0u);
    EXPECT_NE(logs_[0].find(dbFile()), std::string::npos) << logs_[0];

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again before this flush, so the earlier changes must have been kept for it.
    Prefs::Flush();
    EXPECT_FALSE(Prefs::saveFailing());
    Prefs::SetString("after", "x");
    // From here the values come from the file, which shows that the redone writes were really
    // committed.
    Reopen();
    EXPECT_EQ(Prefs::GetInt("during"), 2);
    EXPECT_FALSE(Prefs::HasKey("before"));
    EXPECT_EQ(Prefs::GetString("after"), "x");
    EXPECT_EQ(logs_.size(), 1u);
}

// Runs `body` in a child that then dies by SIGKILL without closing anything.
void RunAndKill(void (*body)(const std::string& dir), const std::string& dir) {
    // The child works on its own copy of the process, so the parent's store stays closed and
    // shares only the folder with it.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Lines added to the child's copy of logs_ would not reach the parent.
        pf::SetLogSink(nullptr);
        body(dir);
        // SIGKILL cannot be caught, so no destructor or exit handler gets to close the store.
        raise(SIGKILL);
        _exit(1);  // not reached
    }
    int status = 0;
    // Waiting makes sure that the child and its file locks are gone before the parent opens the
    // file.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A body that cannot open the store leaves through _exit(2), which is an exit and not a
    // signal, so it fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

TEST_F(PrefsTest, FlushedWriteSurvivesSigkill) {
    RunAndKill(
        [](const std::string& dir) {
            if (!Prefs::Open(dir)) _exit(2);
            Prefs::SetInt("level", 17);
            Prefs::SetString("name", "saved");
            // A kill loses the memory of the process but not what the system has already taken.
            // This shows that Flush committed the values; it says nothing about a power cut.
            Prefs::Flush();
        },
        dir_);
    ASSERT_TRUE(Prefs::Open(dir_));
    EXPECT_EQ(Prefs::GetInt("level"), 17);
    EXPECT_EQ(Prefs::GetString("name"), "saved");
    // A log file left by the killed process is ordinary recovery, not damage worth a line.
    EXPECT_TRUE(logs_.empty());
}

TEST_F(PrefsTest, KillDuringUnflushedWritesLeavesAUsableStore) {
    RunAndKill(
        [](const std::string& dir) {
            if (!Prefs::Open(dir)) _exit(2);
            Prefs::SetInt("flushed", 1);
            Prefs::Flush();
            // Enough unflushed data that SQLite spills pages into the WAL before dying.
            for (int i = 0; i < 5000; ++i)
                Prefs::SetString("bulk" + std::to_string(i), std::string(300, 'b'));
            // Also unflushed, so it must disappear along with the bulk rows.
            Prefs::DeleteKey("flushed");
        },
        dir_);
    ASSERT_TRUE(Prefs::Open(dir_));
    // The message is evaluated only when the check fails, and then logs_[0] exists.
    EXPECT_TRUE(logs_.empty()) << logs_[0];
    EXPECT_TRUE(AsideFiles().empty());
    // The flushed value is back, since its deletion was not committed.
    EXPECT_EQ(Prefs::GetInt("flushed"), 1);
    EXPECT_FALSE(Prefs::HasKey("bulk0"));
    // The store must also take new writes after the recovery, not just open.
    Prefs::SetInt("later", 2);
    Reopen();
    EXPECT_EQ(Prefs::GetInt("later"), 2);
}

// ---- a store that cannot be opened or written ---------------------------------------------

// The value under `key` as another connection reads the file (only committed writes).
std::string OnDisk(const std::string& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string out = "<absent>";
    // Read-only, so that looking at the file cannot create or change it.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // Joins the storage type to the value, so the integer 3 gives "integer:3" and the text 3
        // would give "text:3".
        if (sqlite3_prepare_v2(db, "SELECT typeof(value) || ':' || value FROM prefs WHERE key = ?1",
                               -1, &st, nullptr) == SQLITE_OK) {
            // Length -1 binds the key up to its first NUL, so a key with a NUL inside cannot be
            // looked up with this.
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // Accepts the null statement that is left when preparing failed.
        sqlite3_finalize(st);
    } else {
        out = "<cannot open>";
    }
    // SQLite can hand back a handle even when opening fails, so it is closed on both paths.
    sqlite3_close(db);
    return out;
}

// Runs one or more statements on a connection of its own, to put things in the file that Prefs
// would not write. Used while the store is closed.
void Exec(const std::string& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Adds the faulty disk and a saved record of three keys, so a test can take the file away and
// check that the record is still there.
class StoreFaultTest : public PrefsTest {
  protected:
    void SetUp() override {
        PrefsTest::SetUp();
        // Before the first Open, so that the store's connections go through the faulty disk.
        popfield::test::FaultyDisk::Install();
        // A player's record, flushed and closed.
        ASSERT_TRUE(Prefs::Open(dir_));
        Prefs::SetInt("Lifes", 3);
        Prefs::SetInt("Gems", 40);
        Prefs::SetString("DateOfExit", "2026-12-28T11:00:00");
        Prefs::Close();
        // The tests count lines from here, without any from writing the record.
        logs_.clear();
    }
    void TearDown() override {
        // The seam and the fault are lifted before the base class closes the store, so that
        // closing can still write.
        Prefs::SimulateReadOnlyForTest(false);
        popfield::test::FaultyDisk::Uninstall();
        PrefsTest::TearDown();
    }
    // The record is readable through the store and the file still holds it.
    void ExpectRecordKept() {
        // Looks at the file alone. While changes wait in memory the store may answer 2 for
        // "Lifes", but the file must still say 3.
        EXPECT_TRUE(AsideFiles().empty());
        EXPECT_EQ(OnDisk(dbFile(), "Lifes"), "integer:3");
        EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:40");
    }
};

// Whatever keeps the file from being written, the store reads it, keeps the player's changes
// in memory, says so once, and saves them once writing works again.
TEST_F(StoreFaultTest, AFileThatCannotBeWrittenIsReadAndSavedLater) {
    struct Case {
        const char* name;
        // Permission bits do not stop root, so these cases prove nothing when run as root.
        bool needsNonRoot;
        void (*block)(const std::string& dir, const std::string& file);
        // Undoes `block` without touching the store, which has to find out by itself that the file
        // can be written again.
        void (*unblock)(const std::string& dir, const std::string& file);
    };
    const Case cases[] = {
        {"read-only (test seam)", false,
         [](const std::string&, const std::string&) { Prefs::SimulateReadOnlyForTest(true); },
         [](const std::string&, const std::string&) { Prefs::SimulateReadOnlyForTest(false); }},
        {"-wal that is a folder", false,
         [](const std::string&, const std::string& f) { fs::create_directories(f + "-wal/x"); },
         [](const std::string&, const std::string& f) { fs::remove_all(f + "-wal"); }},
        {"read-only file", true,
         [](const std::string&, const std::string& f) {
             fs::permissions(f, fs::perms::owner_read | fs::perms::group_read);
         },
         [](const std::string&, const std::string& f) {
             fs::permissions(f, fs::perms::owner_read | fs::perms::owner_write);
         }},
        {"read-only folder", true,
         [](const std::string& d, const std::string&) {
             // Files in the folder can still be opened, but SQLite cannot create the -wal beside
             // the database.
             fs::permissions(d, fs::perms::owner_read | fs::perms::owner_exec);
         },
         [](const std::string& d, const std::string&) {
             fs::permissions(d, fs::perms::owner_all);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsNonRoot && geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << c.name << ": root writes read-only files\n";
            // Goes on to the next case instead of skipping the test, as the cases without
            // permission bits work for root too.
            continue;
        }
        // Also saves the record that the end of the previous round put back, before the file is
        // blocked again.
        Prefs::Close();
        logs_.clear();
        c.block(dir_, dbFile());
        // False means that the file cannot be written, not that it was not read: the next lines
        // find its values and its path.
        EXPECT_FALSE(Prefs::Open(dir_));
        EXPECT_EQ(Prefs::path(), dbFile());
        EXPECT_EQ(Prefs::GetInt("Lifes"), 3);
        EXPECT_EQ(Prefs::GetInt("Gems"), 40);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_EQ(logs_[0].rfind("prefs: ", 0), 0u);
        EXPECT_NE(logs_[0].find(dbFile()), std::string::npos) << logs_[0];

        // Two changes with a flush after each, so that the second failure has a chance to log a
        // line of its own.
        Prefs::SetInt("Lifes", 2);
        Prefs::Flush();
        Prefs::SetInt("Level.007.StarsCount", 3);
        Prefs::Flush();
        EXPECT_TRUE(Prefs::saveFailing());
        EXPECT_EQ(Prefs::GetInt("Lifes"), 2);
        EXPECT_EQ(logs_.size(), 1u);
        c.unblock(dir_, dbFile());
        // Checked after unblocking but before any flush, so the file must still hold the old
        // values.
        ExpectRecordKept();

        // One flush has to be enough, without the caller opening the store again.
        Prefs::Flush();
        EXPECT_FALSE(Prefs::saveFailing());
        EXPECT_TRUE(Prefs::isPersistent());
        EXPECT_EQ(OnDisk(dbFile(), "Lifes"), "integer:2");
        EXPECT_EQ(OnDisk(dbFile(), "Level.007.StarsCount"), "integer:3");
        // Saving the waiting changes leaves the keys that did not change as they were.
        EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:40");
        // Put back the record for the next case.
        Prefs::SetInt("Lifes", 3);
        Prefs::DeleteKey("Level.007.StarsCount");
    }
}

// A spell during play: a connection that turned read-only keeps failing until it is reopened,
// so the store must start over on a new one once the file can be written again.
TEST_F(StoreFaultTest, WritingResumesAfterAReadOnlySpellDuringPlay) {
    ASSERT_TRUE(Prefs::Open(dir_));
    // Switched on after Open, so it hits a store that was writing normally.
    Prefs::SimulateReadOnlyForTest(true);
    Prefs::SetInt("Gems", 41);
    Prefs::Flush();
    // A second change to the same key while saving fails: the file must end up with 42, not 41.
    Prefs::SetInt("Gems", 42);
    Prefs::Flush();
    EXPECT_TRUE(Prefs::saveFailing());
    ASSERT_EQ(logs_.size(), 1u) << logs_.back();
    EXPECT_NE(logs_[0].find("readonly"), std::string::npos) << logs_[0];
    ExpectRecordKept();

    Prefs::SimulateReadOnlyForTest(false);
    Prefs::Flush();
    EXPECT_FALSE(Prefs::saveFailing());
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:42");
    // One more write, to show that the store keeps saving after the recovery and not just once.
    Prefs::SetInt("Gems", 43);
    Prefs::Flush();
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:43");
    EXPECT_EQ(logs_.size(), 1u);
}

TEST_F(StoreFaultTest, ADiskThatFillsUpKeepsChangesUntilThereIsRoom) {
    using popfield::test::FaultyDisk;
    ASSERT_TRUE(Prefs::Open(dir_));
    // Set after Open, so that opening succeeds and only the saving fails.
    FaultyDisk::Set(FaultyDisk::Fault::DiskFull);
    Prefs::SetInt("Gems", 99);
    // More than four 4096-byte pages of text, so the save needs new space and not just a changed
    // page.
    Prefs::SetString("big", std::string(20000, 'z'));
    Prefs::Flush();
    Prefs::Flush();
    EXPECT_TRUE(Prefs::saveFailing());
    EXPECT_EQ(Prefs::GetInt("Gems"), 99);
    ASSERT_EQ(logs_.size(), 1u) << logs_.back();
    EXPECT_NE(logs_[0].find("full"), std::string::npos) << logs_[0];
    FaultyDisk::Set(FaultyDisk::Fault::None);
    ExpectRecordKept();

    Prefs::Flush();
    EXPECT_FALSE(Prefs::saveFailing());
    // Drops the values in memory, so the checks below read what was saved.
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Gems"), 99);
    EXPECT_EQ(Prefs::GetString("big").size(), 20000u);
    EXPECT_EQ(Prefs::GetInt("Lifes"), 3);
}

// Nothing of the file can be read: the session runs on what it sets itself, and once the file
// reads again its record wins over those guesses; keys it lacks are added.
TEST_F(StoreFaultTest, AFileThatCannotBeReadIsKeptAndReadLater) {
    using popfield::test::FaultyDisk;
    // Set before Open, so not even the first read of the file succeeds.
    FaultyDisk::Set(FaultyDisk::Fault::ReadError);
    EXPECT_FALSE(Prefs::Open(dir_));
    ASSERT_EQ(logs_.size(), 1u);
    // A read error is no proof of damage, so the file must not be moved aside as a corrupt one
    // would be.
    EXPECT_NE(logs_[0].find("left as it is"), std::string::npos) << logs_[0];
    EXPECT_FALSE(Prefs::HasKey("Lifes"));
    // Noted now, to see below that it changes once the file's values replace those in memory.
    const unsigned before = Prefs::generation();
    Prefs::SetInt("Lifes", 5);  // what a first start would set
    Prefs::SetInt("Score7", 1200);
    Prefs::Flush();
    EXPECT_TRUE(Prefs::saveFailing());
    // Lifted before the next check, because OnDisk opens its connection through the same faulty
    // disk.
    FaultyDisk::Set(FaultyDisk::Fault::None);
    ExpectRecordKept();

    // This flush reads the file as well as writing to it: "Lifes" goes from the guessed 5 back to
    // 3, while "Score7", which the file lacks, is added.
    Prefs::Flush();
    EXPECT_FALSE(Prefs::saveFailing());
    EXPECT_NE(Prefs::generation(), before);
    EXPECT_EQ(Prefs::GetInt("Lifes"), 3);
    EXPECT_EQ(Prefs::GetString("DateOfExit"), "2026-12-28T11:00:00");
    // Getting the record back is logged here, whereas the write failures above end without a
    // second line.
    EXPECT_EQ(logs_.size(), 2u);
    ExpectRecordKept();
    EXPECT_EQ(OnDisk(dbFile(), "Score7"), "integer:1200");
}

TEST_F(StoreFaultTest, ALockHeldElsewhereAtOpenStillReadsTheRecord) {
    // Another process with the file locked for itself: even its readers are shut out.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &other), SQLITE_OK);
    // In exclusive locking mode the lock outlasts the COMMIT and is held until the connection
    // closes.
    ASSERT_EQ(sqlite3_exec(other,
                           "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; "
                           "INSERT INTO prefs VALUES ('theirs', 0, 1); COMMIT",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_FALSE(Prefs::Open(dir_));
    EXPECT_EQ(Prefs::GetInt("Lifes"), 3);
    EXPECT_EQ(logs_.size(), 1u);
    Prefs::SetInt("Gems", 41);
    Prefs::Flush();
    EXPECT_TRUE(Prefs::saveFailing());
    // Closing the other connection releases the file, and nothing else is done before the store
    // tries again.
    sqlite3_close(other);
    Prefs::Flush();
    EXPECT_FALSE(Prefs::saveFailing());
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:41");
    // The row that the other connection wrote is still there, so the save did not replace the
    // whole table.
    EXPECT_EQ(OnDisk(dbFile(), "theirs"), "integer:1");
}

// A page that cannot be read while the file is checked at the start is a disk that cannot read
// now, not a damaged record: the record stays, and is read once the disk reads again.
TEST_F(StoreFaultTest, APageThatCannotBeReadAtTheStartIsNotDamage) {
    using popfield::test::FaultyDisk;
    FaultyDisk::FailReadsFrom(4096);  // every page but the first
    EXPECT_FALSE(Prefs::Open(dir_));
    EXPECT_TRUE(Prefs::movedAside().empty());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("left as it is"), std::string::npos) << logs_[0];
    Prefs::SetInt("Lifes", 5);  // what a first start would set
    Prefs::Flush();
    EXPECT_TRUE(Prefs::saveFailing());
    FaultyDisk::FailReadsFrom(-1);
    ExpectRecordKept();

    Prefs::Flush();
    EXPECT_FALSE(Prefs::saveFailing());
    EXPECT_EQ(Prefs::GetInt("Lifes"), 3);
    EXPECT_EQ(Prefs::GetInt("Gems"), 40);
    ExpectRecordKept();
}

// ---- other processes and what is planted in the data folder -------------------------------

// Starts `body` in a child process that must end within 20 s (a store that hangs fails here)
// and exits 0 if no check failed. `asPlayer`: as root, the child drops to "nobody", whom file
// permissions stop, and the data folder is handed to it first. -1 if it cannot start.
pid_t StartChild(const std::string& dir, bool asPlayer, const std::function<void()>& body) {
    constexpr uid_t kNobody = 65534;
    const bool drop = asPlayer && geteuid() == 0;
    if (drop) {
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(dir, ec))
            if (lchown(e.path().c_str(), kNobody, kNobody) != 0) return -1;
        if (lchown(dir.c_str(), kNobody, kNobody) != 0) return -1;
    }
    std::fflush(stdout);  // or the child prints it again
    pid_t pid = fork();
    if (pid != 0) return pid;
    alarm(20);
    if (drop && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(2);
    // Whatever happens, the child never goes on into the parent's other tests.
    try {
        body();
    } catch (const std::exception& e) {
        std::printf("the child threw: %s\n", e.what());
        std::fflush(stdout);
        _exit(4);
    }
    Prefs::Close();
    std::fflush(stdout);  // what failed in the child
    _exit(::testing::Test::HasFailure() ? 1 : 0);
}

// True if the child ended with no failed check.
bool ChildPassed(pid_t pid) {
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return false;
    if (WIFSIGNALED(status))
        ADD_FAILURE() << "the child was killed by signal " << WTERMSIG(status)
                      << (WTERMSIG(status) == SIGALRM ? " (it hung)" : "");
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool InChild(const std::string& dir, bool asPlayer, const std::function<void()>& body) {
    const bool passed = ChildPassed(StartChild(dir, asPlayer, body));
    std::error_code ec;
    fs::permissions(dir, fs::perms::owner_all, ec);
    return passed;
}

// Two copies of the game on one record: the second reads it and writes nothing while the
// first runs, so neither undoes what the other saved; once the first has closed, the second
// saves again, on top of what the first left.
TEST_F(PrefsTest, ASecondCopyOfTheGameNeverWritesOverTheFirst) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("Gems", 17);
    Prefs::SetInt("Level.003.StarsCount", 3);
    Prefs::Close();
    int toSecond[2], toFirst[2];
    ASSERT_EQ(pipe(toSecond), 0);
    ASSERT_EQ(pipe(toFirst), 0);
    const std::string dir = dir_;
    const pid_t second = StartChild(dir_, false, [&] {
        char b = 0;
        ASSERT_EQ(read(toSecond[0], &b, 1), 1);  // the first copy runs
        logs_.clear();
        EXPECT_FALSE(Prefs::Open(dir));
        EXPECT_TRUE(Prefs::heldElsewhere());
        EXPECT_EQ(Prefs::GetInt("Gems"), 17);
        ASSERT_EQ(logs_.size(), 1u);
        EXPECT_NE(logs_[0].find("another copy"), std::string::npos) << logs_[0];
        Prefs::SetInt("Gems", 12);  // a purchase here
        Prefs::SetInt("Level.003.StarsCount", 1);
        Prefs::SetInt("Level.004.StarsCount", 2);
        Prefs::Flush();
        ASSERT_EQ(write(toFirst[1], "w", 1), 1);
        ASSERT_EQ(read(toSecond[0], &b, 1), 1);  // the first copy has closed
        const unsigned generation = Prefs::generation();
        Prefs::Flush();
        EXPECT_FALSE(Prefs::heldElsewhere());
        EXPECT_FALSE(Prefs::saveFailing());
        EXPECT_NE(Prefs::generation(), generation);  // holders of copies reload
        EXPECT_EQ(Prefs::GetInt("Gems"), 20);
        EXPECT_EQ(Prefs::GetInt("Level.003.StarsCount"), 3);
    });
    ASSERT_GE(second, 0);
    close(toSecond[0]);
    close(toFirst[1]);
    ASSERT_TRUE(Prefs::Open(dir_));
    char b = 0;
    ASSERT_EQ(write(toSecond[1], "g", 1), 1);
    ASSERT_EQ(read(toFirst[0], &b, 1), 1);
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:17");
    EXPECT_EQ(OnDisk(dbFile(), "Level.003.StarsCount"), "integer:3");
    Prefs::SetInt("Gems", 20);  // gems earned in the first copy meanwhile
    Prefs::Close();
    ASSERT_EQ(write(toSecond[1], "c", 1), 1);
    EXPECT_TRUE(ChildPassed(second));
    close(toSecond[1]);
    close(toFirst[0]);
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:20");
    EXPECT_EQ(OnDisk(dbFile(), "Level.003.StarsCount"), "integer:3");
    EXPECT_EQ(OnDisk(dbFile(), "Level.004.StarsCount"), "integer:2");
}

// A data folder that cannot be looked into may hold a record: the first-start values the game
// sets meanwhile must not take its place once the folder opens again.
TEST_F(PrefsTest, AFolderThatCannotBeSearchedIsNoProofOfAFirstStart) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("Gems", 17);
    Prefs::SetInt("Lauched", 1);
    Prefs::Close();
    const std::string dir = dir_;
    auto asPlayer = [&] {
        ASSERT_EQ(chmod(dir.c_str(), 0), 0);
        EXPECT_FALSE(Prefs::Open(dir));
        EXPECT_FALSE(Prefs::Holds("Lauched"));
        Prefs::SetInt("Gems", 5);
        Prefs::SetInt("Lauched", 1);
        Prefs::Flush();
        EXPECT_TRUE(Prefs::saveFailing());
        ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
        Prefs::Flush();
        EXPECT_FALSE(Prefs::saveFailing());
        EXPECT_EQ(Prefs::GetInt("Gems"), 17);
    };
    EXPECT_TRUE(InChild(dir_, true, asPlayer));
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:17");
}

// What is not a regular file in the record's place is left alone and not opened: a named pipe
// would hang the start, a link would take the record out of the data folder. Once a proper
// file can be made, saving resumes in the folder.
TEST_F(PrefsTest, APipeOrLinkInTheRecordsPlaceIsLeftAlone) {
    const std::string outside = dir_ + "/../" + fs::path(dir_).filename().string() + "-outside";
    struct Case {
        const char* name;
        std::string planted;  // what is put in place, and removed to let the store save again
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"named pipe", dbFile(), [&] { ASSERT_EQ(mkfifo(dbFile().c_str(), 0600), 0); }},
        {"-wal that is a named pipe", dbFile() + "-wal",
         [&] { ASSERT_EQ(mkfifo((dbFile() + "-wal").c_str(), 0600), 0); }},
        {"link to nothing", dbFile(), [&] { fs::create_symlink(outside + "/prefs.db", dbFile()); }},
        {"link to a record outside", dbFile(),
         [&] {
             ASSERT_TRUE(Prefs::Open(outside));
             Prefs::SetInt("Gems", 17);
             Prefs::Close();
             fs::create_symlink(outside + "/prefs.db", dbFile());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(outside);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        fs::create_directories(outside);
        ASSERT_TRUE(Prefs::Open(dir_));  // a record in the folder, under the planted thing
        Prefs::SetInt("Lauched", 1);
        Prefs::Close();
        if (c.planted == dbFile()) fs::remove(dbFile());
        c.plant();
        if (HasFatalFailure()) return;
        const bool hadOutside = fs::exists(outside + "/prefs.db");

        const std::string dir = dir_, file = dbFile(), planted = c.planted;
        auto start = [&] {
            logs_.clear();
            EXPECT_FALSE(Prefs::Open(dir));
            EXPECT_EQ(Prefs::path(), file);
            ASSERT_EQ(logs_.size(), 1u);
            EXPECT_NE(logs_[0].find("left as it is"), std::string::npos) << logs_[0];
            Prefs::SetInt("Gems", 5);
            Prefs::Flush();
            EXPECT_TRUE(Prefs::saveFailing());
            fs::remove(planted);
            Prefs::Flush();
            EXPECT_FALSE(Prefs::saveFailing());
        };
        EXPECT_TRUE(InChild(dir_, false, start));
        EXPECT_EQ(fs::exists(outside + "/prefs.db"), hadOutside);
        if (hadOutside) {
            EXPECT_EQ(OnDisk(outside + "/prefs.db", "Gems"), "integer:17");
        }
        // Only a file in its place: reading a pipe would block this test.
        if (fs::is_regular_file(fs::symlink_status(dbFile()))) {
            EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:5");
        } else {
            ADD_FAILURE() << "no store was made in the folder";
        }
        fs::remove(c.planted);
    }
    fs::remove_all(outside);
}

// ---- what the file holds ------------------------------------------------------------------

TEST_F(PrefsTest, ARowOfTheWrongTypeReadsAsTheDefaultAndStaysAsItIs) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("Music", 1);
    Prefs::Close();
    // Each row pairs a type and a value that do not fit together: text or a fraction stored as an
    // int, 99999999999, which is beyond the int limit of 2147483647, a word in place of the type
    // number, or a type number that is not known.
    Exec(dbFile(),
         "INSERT INTO prefs VALUES ('Lifes', 0, 'three'), ('Gems', 0, 3.5), ('Lauched', 0, x'01'),"
         "('Big', 0, 99999999999), ('Untyped', 'int', 4), ('Future', 7, 1), ('Timer', 1, 'soon'),"
         "('Name', 2, 12)");
    const struct {
        const char* key;
        char type;  // i, f or s: the type the game reads it as
        // What OnDisk must return for the row afterwards, in its "type:value" form.
        const char* kept;
    } cases[] = {{"Lifes", 'i', "text:three"},  {"Gems", 'i', "real:3.5"},
                 {"Lauched", 'i', "blob:\x01"}, {"Big", 'i', "integer:99999999999"},
                 {"Untyped", 'i', "integer:4"}, {"Future", 'i', "integer:1"},
                 {"Timer", 'f', "text:soon"},   {"Name", 's', "integer:12"}};
    ASSERT_TRUE(Prefs::Open(dir_));
    // Opening does not complain about such rows; the lines come when the keys are read.
    EXPECT_TRUE(logs_.empty());
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.key);
            // The store offers no usable value for the key, yet reports that the file has
            // something under it.
            EXPECT_FALSE(Prefs::HasKey(c.key));
            EXPECT_TRUE(Prefs::Holds(c.key));
            if (c.type == 'i') {
                EXPECT_EQ(Prefs::GetInt(c.key, -7), -7);
            } else if (c.type == 'f') {
                EXPECT_EQ(Prefs::GetFloat(c.key, -7.0f), -7.0f);
            } else {
                EXPECT_EQ(Prefs::GetString(c.key, "def"), "def");
            }
        }
    }
    // One line per key, naming it, however often it is read.
    ASSERT_EQ(logs_.size(), std::size(cases));
    // The first pass reads the keys in table order, so line i belongs to case i.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_NE(logs_[i].find(std::string("\"") + cases[i].key + "\""), std::string::npos)
            << logs_[i];
    EXPECT_EQ(Prefs::GetInt("Music"), 1);

    // Other writes leave those rows alone; writing a key replaces its row.
    Prefs::SetInt("Music", 0);
    // Setting a value is what gives up the odd row: the stored 3.5 becomes the integer 12.
    Prefs::SetInt("Gems", 12);
    Prefs::Close();
    for (const auto& c : cases)
        if (std::string(c.key) != "Gems") {
            EXPECT_EQ(OnDisk(dbFile(), c.key), c.kept) << c.key;
        }
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:12");
}

TEST_F(PrefsTest, AValueReadAsAnotherTypeSaysSoOnce) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetString("Lifes", "3");
    // Read twice, with one line expected for both. The text "3" is not converted, so the default 5
    // comes back.
    EXPECT_EQ(Prefs::GetInt("Lifes", 5), 5);
    EXPECT_EQ(Prefs::GetInt("Lifes", 5), 5);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("\"Lifes\""), std::string::npos) << logs_[0];
    // A key that is simply not there is no mismatch and adds no line.
    EXPECT_EQ(Prefs::GetInt("missing", 5), 5);
    EXPECT_EQ(logs_.size(), 1u);
}

// The game's writes do only what the game asks, whatever triggers a file carries.
TEST_F(PrefsTest, TriggersPlantedInTheFileDoNotRun) {
    ASSERT_TRUE(Prefs::Open(dir_));
    Prefs::SetInt("Gems", 40);
    Prefs::SetInt("Lifes", 3);
    Prefs::Close();
    // If they ran, an insert would set "Gems" to 0, a deletion would copy the table into "loot",
    // and an update would call load_extension.
    Exec(dbFile(),
         "CREATE TABLE loot (key, value);"
         "CREATE TRIGGER wipe AFTER INSERT ON prefs BEGIN "
         "  UPDATE prefs SET value = 0 WHERE key = 'Gems'; END;"
         "CREATE TRIGGER copy BEFORE DELETE ON prefs BEGIN "
         "  INSERT INTO loot SELECT key, value FROM prefs; END;"
         "CREATE TRIGGER odd AFTER UPDATE ON prefs BEGIN SELECT load_extension('x'); END;");
    ASSERT_TRUE(Prefs::Open(dir_));
    // Overwrites a key, deletes it and then adds a new one, to give the triggers their occasions.
    Prefs::SetInt("Lifes", 2);
    Prefs::DeleteKey("Lifes");
    Prefs::SetInt("Level.001.StarsCount", 3);
    Prefs::Close();
    EXPECT_EQ(OnDisk(dbFile(), "Gems"), "integer:40");
    EXPECT_EQ(OnDisk(dbFile(), "Level.001.StarsCount"), "integer:3");
    EXPECT_EQ(OnDisk(dbFile(), "Lifes"), "<absent>");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbFile().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM loot", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // An empty table shows that the deletion did not set off the copying trigger.
    EXPECT_EQ(sqlite3_column_int(st, 0), 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // No line also means that no save failed on the trigger that calls load_extension.
    EXPECT_TRUE(logs_.empty()) << logs_[0];
}

}  // namespace
