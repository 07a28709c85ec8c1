#include "tests/levelplay/game_fixture.hpp"

#include "ads/ads_manager.hpp"
#include "clearing/goal_pieces.hpp"
#include "field/ball.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/names.hpp"
#include "platform/core/application.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"

namespace popfield::test {

namespace {
std::vector<int> Row(int gm) {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < 11; ++c) map[c] = 1;
    if (gm == 1) map[8 * 11 + 5] = 7;
    return map;
}
GameState State() {
    return GamePlay::Instance->GameStatus();
}
void SetState(GameState s) {
    GamePlay::Instance->GameStatus(s);
}
}  // namespace

TEST_F(GameTest, SettledShotCostsItsMoveOnlyWhilePlaying) {
    ASSERT_TRUE(Start(51, LevelText(0, 3, Row(0))));
    Frames(12);
    mainscript* m = mainscript::Instance.get();
    pf::SceneObject* shot = &pf::Find("-Ball")->transform().GetChild(0)->sceneObject();
    ASSERT_NE(shot, nullptr);
    SetState(GameState::BlockedGame);
    m->checkBall = shot;
    Frames(5);
    EXPECT_EQ(LevelData::LimitAmount(), 3);
    EXPECT_TRUE(m->checkBall);
    SetState(GameState::Playing);
    Frames(1);
    EXPECT_EQ(LevelData::LimitAmount(), 2);
    EXPECT_FALSE(m->checkBall);

    // Never below zero.
    LevelData::LimitAmount(0);
    m->newBall = shot;  // a shot still in its aftermath holds the loss back
    m->checkBall = shot;
    Frames(1);
    EXPECT_EQ(LevelData::LimitAmount(), 0);
    EXPECT_EQ(State(), GameState::Playing);
    m->newBall.reset();
    Frames(1);
    EXPECT_EQ(State(), GameState::GameOver);
}

// The next shot may be launched as soon as an aftermath begins: that aftermath must not end
// the new shot, and a shot whose ball popped (it reads as none) is not over before its own
// aftermath is.
TEST_F(GameTest, OnlyAShotsOwnAftermathEndsIt) {
    ASSERT_TRUE(Start(56, LevelText(0, 2, Row(0))));
    Play();
    mainscript* m = mainscript::Instance.get();
    pf::SceneObject* first = pf::CreateObject("first");
    m->newBall = first;
    m->StartRoutine(m->destroyAloneBall());
    pf::SceneObject* second = pf::CreateObject("second");
    m->newBall = second;
    Frames(120);
    EXPECT_EQ(m->newBall.get(), second);
    EXPECT_TRUE(m->ShotInProgress());

    LevelData::LimitAmount(0);
    m->StartRoutine(m->destroyAloneBall());
    pf::Destroy(second);
    Frames(2);
    EXPECT_FALSE(m->newBall);
    EXPECT_TRUE(m->ShotInProgress());
    EXPECT_EQ(State(), GameState::Playing);
    Frames(120);
    EXPECT_FALSE(m->ShotInProgress());
    EXPECT_EQ(State(), GameState::GameOver);
}

TEST_F(GameTest, VerticalWinNeedsSixTargetsInAPlayingFrame) {
    ASSERT_TRUE(Start(52, LevelText(0, 10, Row(0))));
    Frames(12);
    mainscript* m = mainscript::Instance.get();
    SetState(GameState::BlockedGame);
    m->TargetCounter = 6;
    Frames(3);
    EXPECT_EQ(State(), GameState::BlockedGame);
    SetState(GameState::Playing);
    Frames(1);
    EXPECT_EQ(State(), GameState::Win);
}

// The top is clear at the scene's count of top cells, not at a count of its own.
TEST_F(GameTest, VerticalWinTakesTheScenesTargetCount) {
    ASSERT_TRUE(Start(58, LevelText(0, 10, Row(0))));
    Play();
    mainscript* m = mainscript::Instance.get();
    m->TotalTargets = 8;
    m->TargetCounter = 6;
    Frames(3);
    EXPECT_EQ(State(), GameState::Playing);
    m->TargetCounter = 8;
    Frames(1);
    EXPECT_EQ(State(), GameState::Win);
}

TEST_F(GameTest, RoundedWinOnlyThroughTheCentrePieceCheck) {
    ASSERT_TRUE(Start(53, LevelText(1, 10, Row(1))));
    Frames(2);
    mainscript* m = mainscript::Instance.get();
    SetState(GameState::Playing);
    m->TargetCounter = 1;
    Frames(3);
    EXPECT_EQ(State(), GameState::Playing);
    SetState(GameState::WaitForTarget2);
    Frames(1);
    EXPECT_EQ(State(), GameState::Win);
}

// A second pop that ends while the centre check waits makes it look again after another wait;
// without one it gives up after the first.
TEST_F(GameTest, CentreCheckLooksAgainAfterASecondPopDuringItsWait) {
    ASSERT_TRUE(Start(57, LevelText(1, 10, Row(1))));
    Frames(2);
    mainscript* m = mainscript::Instance.get();
    SetState(GameState::Playing);
    m->CheckFreeChicken();
    EXPECT_EQ(State(), GameState::WaitForTarget2);
    Frames(96);
    EXPECT_EQ(State(), GameState::Playing);

    m->CheckFreeChicken();
    Frames(60);
    m->PopEnded(pf::Time::frameCount());  // a second pop during the wait
    Frames(36);
    EXPECT_EQ(State(), GameState::WaitForTarget2);
    for (pf::Transform* t : pf::Find("-Ball")->transform().children())
        if (!t->sceneObject().CompareTag("centerball")) m->destroy(&t->sceneObject());
    Frames(100);
    EXPECT_EQ(m->TargetCounter, 1);
    EXPECT_EQ(State(), GameState::Win);
}

// The freed centre piece meets the goal once it has flown home: the frame loop's queue delivers
// that once, and the ads controller asks for its video then (past the first 10 s of the run).
TEST_F(GameTest, FreedCentrePieceIsHeardOnceHomeAndAsksForAnAd) {
    ASSERT_TRUE(Start(57, LevelText(1, 10, Row(1))));
    Frames(660);
    mainscript* m = mainscript::Instance.get();
    std::vector<bool> heard;  // whether each goal heard was the centre piece
    long long heardAt = -1, countedAt = -1;
    m->events.SubscribeQueued<GoalReached>([&](const GoalReached& e) {
        heard.push_back(e.centrePiece);
        heardAt = pf::Time::frameCount();
    });
    ASSERT_NE(AdsManager::Instance.get(), nullptr);
    const double asked = AdsManager::Instance->delayTime;
    SetState(GameState::Playing);
    for (pf::Transform* t : pf::Find("-Ball")->transform().children())
        if (!t->sceneObject().CompareTag("centerball")) m->destroy(&t->sceneObject());
    m->CheckFreeChicken();
    for (int i = 0; i < 200; ++i) {
        Frames(1);
        if (countedAt < 0 && m->TargetCounter == 1) countedAt = pf::Time::frameCount();
    }
    EXPECT_EQ(State(), GameState::Win);
    EXPECT_EQ(heard, std::vector<bool>{true});
    ASSERT_GE(countedAt, 0);
    EXPECT_GE(heardAt - countedAt, 36);  // the 0.6 s flight home
    EXPECT_GT(AdsManager::Instance->delayTime, asked);
}

// The top's stars (a Vertical level) and the creatures (an Animals level) meet the goal with the
// target that brings the count to it, once; a creature past the level's own targets counts
// nothing.
class GoalCountTest : public GameTest, public ::testing::WithParamInterface<int> {};

TEST_P(GoalCountTest, GoalIsMetByTheTargetThatReachesTheCount) {
    const int mode = GetParam();
    void (*count)(LevelState&) = mode == 0 ? CountTopTarget : CountFreedTarget;
    std::vector<int> map = Row(mode);
    if (mode == 2) map[8 * 11 + 5] = 8;  // a creature to rescue
    ASSERT_TRUE(Start(58, LevelText(mode, 10, map))) << (logs.empty() ? "" : logs.back());
    Frames(2);
    mainscript* m = mainscript::Instance.get();
    m->TotalTargets = m->TargetCounter + 3;
    const int goal = GoalCount(*m);
    ASSERT_GT(goal, m->TargetCounter);
    int heard = 0, heardAt = -1;
    m->events.SubscribeQueued<GoalReached>([&](const GoalReached& e) {
        EXPECT_FALSE(e.centrePiece);
        ++heard;
        heardAt = m->TargetCounter;
    });
    for (int i = m->TargetCounter; i < m->TotalTargets + 2; ++i) {
        count(*m);
        m->events.Drain();
    }
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(heardAt, goal);
    if (mode == 2) {
        EXPECT_EQ(m->TargetCounter, m->TotalTargets);
    }
}
INSTANTIATE_TEST_SUITE_P(TopAndCreatures, GoalCountTest, ::testing::Values(0, 2));

TEST_F(GameTest, BackKeyQuitsInAnyState) {
    ASSERT_TRUE(Start(54, LevelText(0, 10, Row(0))));
    Frames(2);
    SetState(GameState::Win);
    pf::Input::QueueKey(pf::Key::Back);
    Frames(1);
    EXPECT_TRUE(pf::Application::quitRequested());
}

}  // namespace popfield::test

namespace popfield::test {

TEST_F(GameTest, AftermathLetsClustersThatHangFromNothingFallAndEndsTheShot) {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < 11; ++c) map[c] = 1;          // row 0 hangs from the top
    for (int c = 0; c < 3; ++c) map[11 + c] = 2;      // row 1 hangs through row 0
    for (int c = 6; c < 9; ++c) map[3 * 11 + c] = 3;  // rows 3 and 4: touching nothing above
    for (int c = 6; c < 9; ++c) map[4 * 11 + c] = 3;
    ASSERT_TRUE(Start(55, LevelText(0, 10, map)));
    Frames(12);
    mainscript* m = mainscript::Instance.get();
    pf::SceneObject* lock = pf::CreateObject("shot");
    m->newBall = lock;
    m->newBall2 = lock;
    m->StartRoutine(m->destroyAloneBall());
    EXPECT_FALSE(m->newBall2);  // released as the aftermath begins
    EXPECT_TRUE(m->newBall);
    Frames(120);
    EXPECT_FALSE(m->newBall);
    int left = 0;
    for (pf::Transform* t : pf::Find("-Ball")->transform().children())
        left += t->sceneObject().CompareTag("blue") || t->sceneObject().CompareTag("green");
    EXPECT_EQ(left, 14);
    EXPECT_EQ(pf::Find("-Ball")->transform().childCount(), 14);
    EXPECT_EQ(pf::FindObjectsWithTag("Ball").size(), 6u);  // the red cluster is falling
}

// The aftermath gives the pop time to run: 0.6 s, longer for groups above 30 (a fiftieth of a
// second a ball).
TEST_F(GameTest, AftermathWaitsForThePopBeforeLettingClustersFall) {
    std::vector<int> map(kMapCells, 0);
    map[0] = 1;           // one hanging ball, tested first (a frame each)
    map[3 * 11 + 5] = 3;  // hangs from nothing
    struct Case {
        int group;
        int frames;
    } cases[] = {{0, 36}, {30, 36}, {40, 48}};
    for (const Case& k : cases) {
        SCOPED_TRACE("group of " + std::to_string(k.group));
        StopGame();
        pf::Engine::Reset();
        ASSERT_TRUE(Start(56, LevelText(0, 10, map)));
        Frames(12);
        mainscript* m = mainscript::Instance.get();
        m->countOfPreparedToDestroy = k.group;
        m->StartRoutine(m->destroyAloneBall());
        Frames(k.frames - 2);
        EXPECT_TRUE(pf::FindObjectsWithTag("Ball").empty());
        Frames(6);
        EXPECT_EQ(pf::FindObjectsWithTag("Ball").size(), 1u);
    }
}

}  // namespace popfield::test

namespace popfield::test {

// Each field ball shows one collider to the neighbour search; with two (box and circle) the
// capped lists miss neighbours and whole rows that do hang would fall.
TEST_F(GameTest, AftermathKeepsAFieldThatHangsTogether) {
    std::vector<int> map(kMapCells, 0);
    for (int r = 0; r < 7; ++r)
        for (int c = 0; c < 11; ++c)
            if (!(r % 2 == 1 && c == 10)) map[r * 11 + c] = 1 + (r / 2) % 3;
    ASSERT_TRUE(Start(61, LevelText(0, 10, map)));
    Frames(12);
    mainscript* m = mainscript::Instance.get();
    m->StartRoutine(m->destroyAloneBall());
    Frames(200);
    EXPECT_EQ(pf::Find("-Ball")->transform().childCount(), 74);
    EXPECT_TRUE(pf::FindObjectsWithTag("Ball").empty());
}

}  // namespace popfield::test

namespace popfield::test {

TEST_F(GameTest, ArcadeDropAddsATopRowAtTheFirstPlayingFrameAndEveryTenSeconds) {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < 11; ++c) map[c] = 1;
    ASSERT_TRUE(Start(62, LevelText(0, 10, map)));
    Frames(12);
    mainscript* m = mainscript::Instance.get();
    m->arcadeMode = true;
    GamePlay::Instance->GameStatus(GameState::Playing);
    Frames(1);
    EXPECT_EQ(pf::Find("-Ball")->transform().childCount(), 22);
    Frames(60 * 9);  // 9 s later: still one drop
    EXPECT_EQ(pf::Find("-Ball")->transform().childCount(), 22);
    Frames(60 * 1 + 10);  // just past 10 s: the second
    EXPECT_EQ(pf::Find("-Ball")->transform().childCount(), 33);
}

}  // namespace popfield::test

namespace popfield::test {

TEST_F(GameTest, AnimalsTargetFliesToTheCounterUpToTheTotal) {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < 3; ++c) map[c] = 1;
    ASSERT_TRUE(Start(64, LevelText(2, 10, WithCreature(map))));
    Frames(12);
    mainscript* m = mainscript::Instance.get();
    EXPECT_EQ(m->TotalTargets, 1);  // the creature in the corner
    std::vector<pf::Ref<pf::SceneObject>> balls;
    for (pf::Transform* t : pf::Find("-Ball")->transform().children())
        if (t->sceneObject().tag() != tag::Animal) balls.emplace_back(&t->sceneObject());
    ASSERT_EQ(balls.size(), 3u);
    for (auto& b : balls) b->GetComponent<ball>()->isTarget = true;
    balls[0]->GetComponent<ball>()->StartFall();
    balls[1]->GetComponent<ball>()->StartFall();
    EXPECT_EQ(m->TargetCounter, 1);  // capped at TotalTargets
    Frames(40);                      // 0.6 s of flight
    EXPECT_FALSE(balls[0]);
    EXPECT_FALSE(balls[1]);
    EXPECT_TRUE(balls[2]);
}

}  // namespace popfield::test

namespace popfield::test {

// A star made during play flies to the counter and goes; the field it was parented to stays.
TEST_F(GameTest, TargetStarFlightRemovesOnlyTheStar) {
    ASSERT_TRUE(Start(65, LevelText(0, 10, Row(0))));
    Frames(12);
    GamePlay::Instance->GameStatus(GameState::Playing);
    const int before = mainscript::Instance->TargetCounter;
    pf::SceneObject* star = pf::Instantiate(pf::Resources::LoadTemplate("Prefabs/TargetStar"),
                                            {0, 2, 0}, pf::Quaternion::identity());
    pf::Ref<pf::SceneObject> ref = star;
    EXPECT_EQ(mainscript::Instance->TargetCounter, before + 1);
    Frames(160);  // t = elapsed * speed reaches 1 within 2.5 s at the slowest speed, 0.4
    EXPECT_FALSE(ref);
    EXPECT_NE(pf::Find("-Meshes"), nullptr);
    EXPECT_NE(pf::Find("TopBorder"), nullptr);
    EXPECT_EQ(pf::Find("-Ball")->transform().childCount(), 11);
}

}  // namespace popfield::test
