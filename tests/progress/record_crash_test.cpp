// What the player earned survives the process being killed right after a win: a child process
// plays a level to its win on a store file and kills itself; the test then reopens the file.
// And nothing flushed is lost when a kill lands at any moment of a save, nor half a purchase kept.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"
#include "tests/levelplay/game_fixture.hpp"
#include "tests/platform/prefs/faulty_disk.hpp"
#include "tests/progress/record_store.hpp"

namespace {

constexpr int kLevel = 7;

bool MenuCompleteShown() {
    pf::SceneObject* canvas = pf::Find("Canvas");
    pf::Transform* t = canvas ? canvas->transform().Find("MenuComplete") : nullptr;
    return t && t->sceneObject().activeSelf();
}

// In the child: start the level on the store, spend and earn, win, then die like a kill would.
// The stars and score the win stored are written to `out` first (pots may add to the score).
[[noreturn]] void PlayAndDie(const std::string& dir, int out) {
    pf::Engine::Reset();
    pf::Resources::SetText(
        "Levels/" + std::to_string(kLevel),
        popfield::test::LevelText(0, 0, std::vector<int>(22, 1), 3, {1000000, 2000000, 3000000}));
    popfield::Options o;
    o.level = kLevel;
    o.dataDir = dir;
    std::string error;
    if (!popfield::StartGame(o, true, &error)) _exit(3);
    for (int i = 0; i < 12; ++i) pf::Engine::Get().Tick(1.0 / 60);
    InitScript* record = InitScript::Instance.get();
    mainscript* m = mainscript::Instance.get();
    if (!record || !m || !GamePlay::Instance) _exit(4);
    record->SpendLife(2);  // 3 lives; the win gives one back
    record->AddGems(10);   // 15 gems
    m->stars = 2;
    mainscript::Score(1234);
    GamePlay::Instance->GameStatus(GameState::Win);
    for (int i = 0; i < 60 * 30 && !MenuCompleteShown(); ++i) pf::Engine::Get().Tick(1.0 / 60);
    if (!MenuCompleteShown()) _exit(5);
    const int earned[2] = {m->stars, mainscript::Score()};
    if (write(out, earned, sizeof earned) != sizeof earned) _exit(7);
    raise(SIGKILL);
    _exit(6);
}

TEST(RecordDurability, LivesGemsStarsAndBestScoreSurviveAKillAfterTheWin) {
    const std::string dir = popfield::test::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        PlayAndDie(dir, pipeFds[1]);
    }
    close(pipeFds[1]);
    int earned[2] = {-1, -1};
    const ssize_t got = read(pipeFds[0], earned, sizeof earned);
    close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the child did not reach the win (exit "
        << (WIFEXITED(status) ? WEXITSTATUS(status) : -1) << ")";

    ASSERT_EQ(got, static_cast<ssize_t>(sizeof earned));
    EXPECT_GE(earned[0], 2);
    EXPECT_GE(earned[1], 1234);

    ASSERT_TRUE(pf::Prefs::Open(dir));
    EXPECT_EQ(pf::Prefs::GetInt("Lifes"), 4);
    EXPECT_EQ(pf::Prefs::GetInt("Gems"), 15);
    EXPECT_EQ(pf::Prefs::GetInt(InitScriptName::StarsKey(kLevel)), earned[0]);
    EXPECT_EQ(pf::Prefs::GetInt(InitScriptName::ScoreKey(kLevel)), earned[1]);
    EXPECT_EQ(pf::Prefs::GetInt("Lauched"), 1);
    pf::Prefs::Close();
    std::filesystem::remove_all(dir);
}

// In the child: the record on the store, earning and spending in a loop, every change flushed;
// each gem balance that is on disk is reported through `out`. Runs until killed.
[[noreturn]] void SaveUntilKilled(const std::string& dir, int out, unsigned seed) {
    pf::SetLogSink({});
    pf::Engine::Reset();
    if (!pf::Prefs::Open(dir)) _exit(3);
    InitScript* r = pf::CreateObject("Record")->AddComponent<InitScript>();
    std::srand(seed);
    for (int i = 0;; ++i) {
        r->AddGems(1);
        if (i % 2) {
            r->SpendLife(1);
        } else {
            r->AddLife(1);
        }
        // Rows of changing size, so pages split and the WAL grows and is checkpointed.
        pf::Prefs::SetString("Note" + std::to_string(std::rand() % 40),
                             std::string(static_cast<size_t>(std::rand() % 3000), 'n'));
        pf::Prefs::Flush();
        const int gems = InitScript::Gems;
        if (write(out, &gems, sizeof gems) != sizeof gems) _exit(4);
    }
}

TEST(RecordDurability, KillsAtRandomMomentsDuringSavesLoseNothingFlushed) {
    const unsigned seed = static_cast<unsigned>(std::time(nullptr));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::srand(seed);
    const std::string dir = popfield::test::MakeTempDir();
    ASSERT_FALSE(dir.empty());
    std::vector<std::string> logs;
    pf::SetLogSink([&](const std::string& l) { logs.push_back(l); });
    int before = 0;  // gems on disk after the previous kill
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            SaveUntilKilled(dir, fds[1], seed + static_cast<unsigned>(round));
        }
        close(fds[1]);
        int reported = -1, gems = 0;
        // After the first round, let the child finish one save before the random wait: on a
        // loaded machine a child can otherwise be killed before it ever saves, in every round.
        if (round > 0 && read(fds[0], &gems, sizeof gems) == static_cast<ssize_t>(sizeof gems))
            reported = gems;
        usleep(static_cast<useconds_t>(1000 + std::rand() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended with " << WEXITSTATUS(status);
        while (read(fds[0], &gems, sizeof gems) == static_cast<ssize_t>(sizeof gems))
            reported = gems;
        close(fds[0]);

        ASSERT_TRUE(pf::Prefs::Open(dir));
        const int stored = pf::Prefs::GetInt("Gems", -1);
        if (stored < 0 && reported < 0 && before == 0) {
            // Killed before the first start's save: an empty store, still a good one.
            EXPECT_FALSE(pf::Prefs::HasKey("Lauched"));
            pf::Prefs::Close();
            continue;
        }
        // The kill may land between a flush and its report, never lose a reported one.
        EXPECT_GE(stored, std::max(reported, before));
        if (reported >= 0) {
            EXPECT_LE(stored, reported + 1);
        }
        EXPECT_GE(pf::Prefs::GetInt("Lifes", -1), 4);
        EXPECT_EQ(pf::Prefs::GetInt("Lauched"), 1);
        before = stored;
        pf::Prefs::Close();
    }
    EXPECT_TRUE(logs.empty()) << logs[0];
    for (const auto& e : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find(".corrupt-"), std::string::npos);
    EXPECT_GT(before, 5) << "no save ever finished";
    pf::SetLogSink({});
    std::filesystem::remove_all(dir);
}

// A boost bought in the shop is paid for and stocked in one commit: a kill as any commit of the
// purchase would land leaves both on disk or neither.
TEST(RecordDurability, AKillDuringABoostPurchaseKeepsItWholeOrUndone) {
    for (int killAt : {1, 2}) {
        SCOPED_TRACE("killed at commit " + std::to_string(killAt));
        const std::string dir = popfield::test::MakeTempDir();
        ASSERT_FALSE(dir.empty());
        ASSERT_TRUE(pf::Prefs::Open(dir));
        pf::Prefs::SetInt("Lauched", 1);
        pf::Prefs::SetInt("Lifes", 5);
        pf::Prefs::SetInt("Gems", 40);
        pf::Prefs::Close();
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            pf::SetLogSink({});
            pf::Engine::Reset();
            popfield::test::FaultyDisk::Install();
            if (!pf::Prefs::Open(dir)) _exit(3);
            InitScript* r = pf::CreateObject("Record")->AddComponent<InitScript>();
            popfield::test::FaultyDisk::KillAtCommit(killAt);
            r->BuyBoost(BoostType::ColorBallBoost, 1, 6);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0))
            << "status " << status;
        ASSERT_TRUE(pf::Prefs::Open(dir));
        const int gems = pf::Prefs::GetInt("Gems"), stock = pf::Prefs::GetInt("ColorBallBoost");
        EXPECT_TRUE((gems == 40 && stock == 0) || (gems == 34 && stock == 1))
            << "gems " << gems << ", boosts " << stock;
        pf::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
