// The record inside the real game scene: added by the level controller, its settings applied,
// boosts bought and spent.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/null_backend.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "progress/save_notice.hpp"
#include "tests/levelplay/game_fixture.hpp"
#include "tests/progress/record_store.hpp"
#include "sound/sound_base.hpp"

namespace {

// The tests drive the record, the store and the level controller through their shared instances,
// on a level that the base fixture starts or that the test starts itself with a store directory it
// can read back. CoinSounds remembers in seen_ the ids of the voices it has counted, so each call
// reports only coin sounds new since the call before.
class RecordInGame : public popfield::test::GameTest {
  protected:
    InitScript& StartLevel() {
        // Fatal gtest assertions need a function that returns void, so this helper, which returns
        // a reference, reports a failed start with EXPECT.
        EXPECT_TRUE(Start(1, popfield::test::LevelText(0, 3, std::vector<int>(22, 1), 3)));
        Frames(2);
        return *InitScript::Instance;
    }
    int CoinSounds() {
        int n = 0;
        // The cast to a reference throws std::bad_cast if another audio backend is in use. A voice
        // may be listed on several calls, so it counts only when its id is new to the set.
        for (const auto& v : dynamic_cast<pf::NullAudioBackend&>(pf::Audio::backend()).voices())
            if (v.clipName == "coins" && seen_.insert(v.id).second) ++n;
        return n;
    }
    std::set<pf::VoiceId> seen_;
};

TEST_F(RecordInGame, TheControllerAddsTheRecordAndAFirstStartTurnsTheSoundOn) {
    InitScript& r = StartLevel();
    mainscript* m = mainscript::Instance.get();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(&r.sceneObject(), &m->sceneObject());
    EXPECT_EQ(InitScript::Lifes, 5);
    auto* music = pf::Find("Music")->GetComponent<pf::AudioSource>();
    auto* effects = SoundBase::Instance->sceneObject().GetComponent<pf::AudioSource>();
    EXPECT_EQ(music->volume(), 1);
    EXPECT_EQ(effects->volume(), 1);
}

TEST_F(RecordInGame, BuyingThenSpendingEachBoostLeavesNoneAndCostsThePrice) {
    InitScript& r = StartLevel();
    for (BoostType t :
         {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost}) {
        const std::string key(BoostTypeName(t));
        SCOPED_TRACE(key);
        // Both values are put back each round: 20 gems less the price of 6 is 14 every time, and a
        // flag left true by the last spend would hide one that was never set.
        InitScript::Gems = 20;
        r.BoostActivated = false;
        // Called for its side effect: coin sounds from the start or the round before are marked as
        // counted, so the purchase must account for exactly one.
        CoinSounds();
        r.BuyBoost(t, 1, 6);
        EXPECT_EQ(InitScript::Gems, 14);
        EXPECT_EQ(pf::Prefs::GetInt("Gems"), 14);
        EXPECT_EQ(pf::Prefs::GetInt(key), 1);
        EXPECT_EQ(r.BoostCount(t), 1);
        EXPECT_EQ(CoinSounds(), 1);
        r.SpendBoost(t);
        EXPECT_TRUE(r.BoostActivated);
        // The fallback of -99 tells a stored 0 from a key that is not there.
        EXPECT_EQ(pf::Prefs::GetInt(key, -99), 0);
        EXPECT_EQ(r.BoostCount(t), 0);
        EXPECT_EQ(InitScript::Gems, 14);
        EXPECT_EQ(CoinSounds(), 0);
    }
    // A purchase replaces the stock; spending takes one from what is stored.
    r.BuyBoost(BoostType::FireBallBoost, 3, 0);
    // The stock goes from 3 to 2, not to 5, and the spend below leaves 1. A price of 0 keeps the
    // gems out of this part.
    r.BuyBoost(BoostType::FireBallBoost, 2, 0);
    r.SpendBoost(BoostType::FireBallBoost);
    EXPECT_EQ(r.FireBallBoost, 1);
}

TEST_F(RecordInGame, TheFiveMovesBoostAddsFiveMoves) {
    InitScript& r = StartLevel();
    LevelData::LimitAmount(3);
    r.SpendBoost(BoostType::FiveBallsBoost);
    EXPECT_EQ(LevelData::LimitAmount(), 8);
    EXPECT_EQ(pf::Prefs::GetInt("FiveBallsBoost", -99), -1);  // spent without stock
    EXPECT_EQ(r.FiveBallsBoost, -1);
}

// Quitting tears the scene down before the store closes, so what the record saves when it is
// disabled reaches the file.
TEST_F(RecordInGame, AQuitSavesTheLifeCountdown) {
    const std::string dir = popfield::test::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    pf::Resources::SetText("Levels/1", popfield::test::LevelText(0, 3, std::vector<int>(22, 1)));
    popfield::Options o;
    o.level = 1;
    o.dataDir = dir;
    std::string error;
    ASSERT_TRUE(popfield::StartGame(o, true, &error)) << error;
    Frames(2);
    // 42.5 has an exact binary form, so its stored text can be compared without rounding.
    InitScript::RestLifeTimer = 42.5f;
    InitScript::Gems = 11;
    // The two values were set in memory only and no frame runs after that, so the file can get
    // them only from the teardown.
    popfield::StopGame();
    EXPECT_EQ(popfield::test::CommittedValue(dir, "RestLifeTimer"), "42.5");
    EXPECT_EQ(popfield::test::CommittedValue(dir, "Gems"), "11");
    std::filesystem::remove_all(dir);
}

// A win while the store cannot be written: the player is told, over the win popup, and the
// stars are saved once the file takes writes again.
TEST_F(RecordInGame, AWinThatCannotBeSavedSaysSoAndIsSavedLater) {
    const std::string dir = popfield::test::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    pf::Resources::SetText("Levels/4", popfield::test::LevelText(0, 3, std::vector<int>(22, 1)));
    popfield::Options o;
    o.level = 4;
    o.dataDir = dir;
    std::string error;
    ASSERT_TRUE(popfield::StartGame(o, true, &error)) << error;
    Play();
    pf::SceneObject* notice =
        &pf::Find("CanvasNotice")->transform().Find("SaveNotice")->sceneObject();
    Frames(2);
    EXPECT_FALSE(notice->activeSelf());

    // Blocked before the win, so that the win's own save is the one that fails.
    pf::Prefs::SimulateReadOnlyForTest(true);
    mainscript::Instance->stars = 2;
    mainscript::Score(500);
    GamePlay::Instance->GameStatus(GameState::Win);
    pf::Transform* complete = pf::Find("Canvas")->transform().Find("MenuComplete");
    // Waits up to 1800 frames, 30 seconds at 60 frames a second, and stops as soon as the popup
    // shows.
    for (int i = 0; i < 60 * 30 && !complete->sceneObject().activeSelf(); ++i) Frames(1);
    ASSERT_TRUE(complete->sceneObject().activeSelf());
    const std::string earned = std::to_string(mainscript::Instance->stars);  // bonus shots add
    EXPECT_EQ(pf::Prefs::GetInt(InitScriptName::StarsKey(4)), mainscript::Instance->stars);
    Frames(1);
    EXPECT_TRUE(pf::Prefs::saveFailing());
    EXPECT_TRUE(notice->activeSelf());
    // Tests that the key is absent from the file, while the check above already finds the stars
    // through Prefs in memory.
    EXPECT_FALSE(popfield::test::CommittedValue(dir, InitScriptName::StarsKey(4)));

    pf::Prefs::SimulateReadOnlyForTest(false);
    Frames(60 * 3);  // the notice asks the store to try again
    EXPECT_FALSE(pf::Prefs::saveFailing());
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(popfield::test::CommittedValue(dir, InitScriptName::StarsKey(4)), earned);
    popfield::StopGame();
    std::filesystem::remove_all(dir);
}

// The notice also says when this window saves nothing because another one holds the record,
// until that one lets go, and for a few seconds when an unreadable record was put aside.
TEST_F(RecordInGame, TheNoticeSaysWhyProgressIsNotSaved) {
    struct Case {
        const char* name;
        const char* text;
        std::function<int(const std::string& dir)> plant;  // a lock to let go of later, or -1
    };
    const Case cases[] = {
        {"another window", SaveNotice::kElsewhere,
         [](const std::string& dir) {
             const int fd = open((dir + "/prefs.lock").c_str(), O_RDWR | O_CREAT, 0644);
             EXPECT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
             return fd;
         }},
        {"unreadable record", SaveNotice::kMovedAside,
         [](const std::string& dir) {
             std::ofstream(dir + "/prefs.db") << "not a record";
             return -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string dir = popfield::test::MakeTempDir();
        ASSERT_FALSE(dir.empty());
        const int lock = c.plant(dir);
        pf::Resources::SetText("Levels/1",
                               popfield::test::LevelText(0, 3, std::vector<int>(22, 1)));
        popfield::Options o;
        o.level = 1;
        o.dataDir = dir;
        std::string error;
        ASSERT_TRUE(popfield::StartGame(o, true, &error)) << error;
        Frames(2);
        pf::Transform* notice = pf::Find("CanvasNotice")->transform().Find("SaveNotice");
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->sceneObject().activeSelf());
        pf::Transform* line = notice->Find("Text");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->sceneObject().GetComponent<pf::UIText>()->text, c.text);
        if (lock >= 0) close(lock);
        Frames(60 * 11);
        EXPECT_FALSE(notice->sceneObject().activeSelf());
        EXPECT_FALSE(pf::Prefs::heldElsewhere());
        popfield::StopGame();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
