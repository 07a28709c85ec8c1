#pragma once
// A world with only the player record in it, on a store file of its own, and a second reader of
// that file that sees only what the game has flushed.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/application.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"

namespace popfield::test {

inline std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pf_record_XXXXXX").string();
    const char* made = mkdtemp(pattern.data());
    return made ? std::string(made) : std::string();
}

// The value under `key` as another connection reads the file: only committed (flushed) writes.
inline std::optional<std::string> CommittedValue(const std::string& dir, const std::string& key) {
    sqlite3* db = nullptr;
    std::optional<std::string> out;
    const std::string file = dir + "/prefs.db";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW) {
                const unsigned char* t = sqlite3_column_text(st, 0);
                out = t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

class RecordStoreTest : public ::testing::Test {
  protected:
    static constexpr double kNoon = 1798459200.0;  // 2026-12-28T12:00:00Z

    void SetUp() override {
        pf::Engine::Reset();
        dir = MakeTempDir();
        ASSERT_FALSE(dir.empty());
        ASSERT_TRUE(pf::Prefs::Open(dir));
        pf::DeviceClock::SetSimulated(kNoon);
        pf::SetLogSink([this](const std::string& l) { logs.push_back(l); });
    }
    void TearDown() override {
        pf::Application::SetPaused(false);
        pf::Engine::Reset();
        pf::Prefs::Close();
        pf::DeviceClock::UseSystemClock();
        pf::SetLogSink({});
        std::filesystem::remove_all(dir);
    }
    InitScript& NewRecord() { return *pf::CreateObject("Record")->AddComponent<InitScript>(); }
    // A player who has run the game before, as the store holds it after a flush.
    void Returning(int lives, int gems) {
        pf::Prefs::SetInt("Lauched", 1);
        pf::Prefs::SetInt("Lifes", lives);
        pf::Prefs::SetInt("Gems", gems);
        pf::Prefs::Flush();
    }
    std::optional<std::string> Committed(const std::string& key) const {
        return CommittedValue(dir, key);
    }
    std::optional<int> CommittedInt(const std::string& key) const {
        auto v = Committed(key);
        if (!v) return std::nullopt;
        return std::stoi(*v);
    }
    std::optional<double> CommittedFloat(const std::string& key) const {
        auto v = Committed(key);
        if (!v) return std::nullopt;
        return std::stod(*v);
    }

    std::string dir;
    std::vector<std::string> logs;
};

}  // namespace popfield::test
