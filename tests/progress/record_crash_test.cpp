// What the player earned survives the process being killed right after a win: a child process
// plays a level to its win on a store file and kills itself; the test then reopens the file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/game_setup.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/init_script.hpp"
#include "tests/game/game_fixture.hpp"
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

}  // namespace
