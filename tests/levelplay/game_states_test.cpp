#include "tests/levelplay/game_fixture.hpp"

#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/prefs/prefs.hpp"

namespace popfield::test {

namespace {
std::vector<int> SmallField() {
    return std::vector<int>(22, 1);
}
bool PopupOpen(const char* name) {
    pf::SceneObject* canvas = pf::Find("Canvas");
    pf::Transform* t = canvas ? canvas->transform().Find(name) : nullptr;
    return t && t->sceneObject().activeSelf();
}
}  // namespace

TEST_F(GameTest, StateSetterStartsEachSequenceOnlyAsItsRulesSay) {
    ASSERT_TRUE(Start(31, LevelText(0, 20, SmallField())));
    GamePlay* gp = GamePlay::Instance.get();
    ASSERT_NE(gp, nullptr);
    Frames(12);
    EXPECT_EQ(gp->GameStatus(), GameState::PreTutorial);
    EXPECT_TRUE(PopupOpen("PreTutorial"));

    // PreTutorial from Playing only changes the state.
    SetPopupActive("Canvas", "PreTutorial", false);
    gp->GameStatus(GameState::Playing);
    gp->GameStatus(GameState::PreTutorial);
    EXPECT_EQ(gp->GameStatus(), GameState::PreTutorial);
    EXPECT_FALSE(PopupOpen("PreTutorial"));
    gp->GameStatus(GameState::BlockedGame);
    gp->GameStatus(GameState::PreTutorial);
    EXPECT_TRUE(PopupOpen("PreTutorial"));

    // Tutorial is never stored from another state than Playing.
    gp->GameStatus(GameState::Tutorial);
    EXPECT_EQ(gp->GameStatus(), GameState::Playing);

    // Two WaitAfterClose in a row: two routines, each sets Playing one second after its start.
    gp->GameStatus(GameState::WaitAfterClose);
    Frames(30);
    gp->GameStatus(GameState::WaitAfterClose);
    Frames(31);
    EXPECT_EQ(gp->GameStatus(), GameState::Playing);  // the first one
    gp->GameStatus(GameState::Pause);
    Frames(30);
    EXPECT_EQ(gp->GameStatus(), GameState::Playing);  // the second one
}

TEST_F(GameTest, WinRunsOnceAndLossReachesTheContinueOffer) {
    ASSERT_TRUE(Start(32, LevelText(0, 20, SmallField())));
    GamePlay* gp = GamePlay::Instance.get();
    Frames(12);
    gp->GameStatus(GameState::GameOver);
    EXPECT_TRUE(PopupOpen("OutOfMoves"));
    gp->GameStatus(GameState::GameOver);  // same state: nothing new
    Frames(95);                           // 1.5 s
    EXPECT_FALSE(PopupOpen("OutOfMoves"));
    EXPECT_FALSE(PopupOpen("MenuPreGameOver"));  // moves are left: no continue offer
    LevelData::LimitAmount(0);
    gp->GameStatus(GameState::Playing);
    gp->GameStatus(GameState::GameOver);  // a second loss runs again
    Frames(95);
    EXPECT_TRUE(PopupOpen("MenuPreGameOver"));

    gp->GameStatus(GameState::Win);
    EXPECT_TRUE(gp->winStarted);
    EXPECT_TRUE(PopupOpen("LevelCleared"));
    gp->GameStatus(GameState::Playing);
    SetPopupActive("Canvas", "LevelCleared", false);
    gp->GameStatus(GameState::Win);  // winStarted stays: no second sequence
    EXPECT_FALSE(PopupOpen("LevelCleared"));
}

TEST_F(GameTest, WinStoresBetterStarsAndScoreOnlyAndOpensTheCompletePopup) {
    // Thresholds out of reach, so the stars stay where the test puts them.
    ASSERT_TRUE(Start(7, LevelText(0, 0, SmallField(), 3, {1000000, 2000000, 3000000})));
    Frames(12);
    pf::Prefs::SetInt("Level.007.StarsCount", 0);
    pf::Prefs::SetInt("Score7", 900000);
    mainscript::Instance->stars = 1;
    mainscript::Score(6000);
    GamePlay::Instance->GameStatus(GameState::Win);
    Frames(60 * 6);
    EXPECT_TRUE(PopupOpen("MenuComplete"));
    EXPECT_FALSE(PopupOpen("LevelCleared"));
    EXPECT_EQ(pf::Prefs::GetInt("Level.007.StarsCount", 0), 1);  // better: stored
    EXPECT_EQ(pf::Prefs::GetInt("Score7", 0), 900000);           // lower: kept
}

}  // namespace popfield::test
