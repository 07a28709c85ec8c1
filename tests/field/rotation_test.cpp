// The turning field of Rounded levels and the centre piece check that wins them.
#include <cmath>

#include "field/lock_level_rounded.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "levels/missions.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
// The centre piece with a green ball on it and a blue one apart.
std::vector<int> Wheel() {
    std::vector<int> map(kMapCells, 0);
    map[8 * 11 + 5] = 7;
    map[8 * 11 + 6] = 2;
    map[12 * 11 + 5] = 1;
    return map;
}
GameState State() {
    return GamePlay::Instance->GameStatus();
}

class RoundedTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start(71, LevelText(1, 10, Wheel(), 2)));
        Frames(2);
        m = mainscript::Instance.get();
        wheel = LockLevelRounded::Instance.get();
        ASSERT_NE(wheel, nullptr);
        GamePlay::Instance->GameStatus(GameState::Playing);
    }
    void RemoveColouredBalls() {
        for (pf::Transform* t : m->Balls->transform().children())
            if (!t->sceneObject().CompareTag("centerball")) pf::Destroy(&t->sceneObject());
        Frames(1);
    }
    // Where the field's x axis points now (turned with it).
    pf::Vector3 FieldRight() const { return wheel->transform().rotation() * pf::Vector3{1, 0, 0}; }
    mainscript* m = nullptr;
    LockLevelRounded* wheel = nullptr;
};
}  // namespace

TEST_F(RoundedTest, TurnFollowsWhereTheBallSettles) {
    const pf::Vector3 h = m->boxCatapult->transform().position();
    const pf::Vector3 c = wheel->transform().position();
    const pf::Vector3 down = (h - c).normalized();
    const pf::Vector3 side{-down.y, down.x, 0};  // to the right of the line, facing the launcher
    const pf::Vector3 mid = (h + c) * 0.5f;
    const float r = (h - c).magnitude() * 0.5f;
    struct Case {
        const char* what;
        pf::Vector3 at;
        float angle;  // clockwise on screen when positive
    } cases[] = {
        {"through the centre", c + down * 1.2f, 0},
        // On the circle over launcher and centre the hit is square to the line from the centre.
        {"square, left", mid - side * r, 22.5f},
        {"square, right", mid + side * r, -22.5f},
    };
    for (const Case& k : cases) {
        wheel->transform().SetRotation(pf::Quaternion::identity());
        wheel->Rotate(pf::Vector3::zero(), k.at);
        EXPECT_NEAR(wheel->angle, k.angle, 0.01f) << k.what;
        const pf::Vector3 to = wheel->newRot * pf::Vector3{1, 0, 0};
        const float rad = k.angle * pf::Mathf::Deg2Rad;
        EXPECT_NEAR(to.x, std::cos(rad), 1e-4f) << k.what;
        EXPECT_NEAR(to.y, -std::sin(rad), 1e-4f) << k.what;
        EXPECT_TRUE(wheel->addForce);
    }
}

TEST_F(RoundedTest, SettlesAboutSixtyPercentASecondAndRestartsFromWhereItIs) {
    const pf::Vector3 h = m->boxCatapult->transform().position();
    const pf::Vector3 c = wheel->transform().position();
    const pf::Vector3 down = (h - c).normalized();
    const pf::Vector3 left =
        (h + c) * 0.5f - pf::Vector3{-down.y, down.x, 0} * ((h - c).magnitude() * 0.5f);
    wheel->Rotate(pf::Vector3::zero(), left);
    Frames(60);
    // The rest left after 1 s: (1 - 1/60)^60 of the turn.
    const float left1s = pf::Quaternion::Angle(wheel->transform().rotation(), wheel->newRot);
    EXPECT_NEAR(left1s / 22.5f, std::pow(1 - 1 / 60.0f, 60.0f), 0.01f);
    const float reached = 22.5f - left1s;

    // A second hit now turns 22.5 from where the wheel is, not from where it was heading.
    wheel->Rotate(pf::Vector3::zero(), left);
    EXPECT_NEAR(pf::Quaternion::Angle(pf::Quaternion::identity(), wheel->newRot), reached + 22.5f,
                0.05f);
    Frames(900);
    EXPECT_NEAR(FieldRight().y, -std::sin((reached + 22.5f) * pf::Mathf::Deg2Rad), 0.01f);
}

TEST_F(RoundedTest, CheckWithAColouredBallLeftReturnsToPlaying) {
    m->CheckFreeChicken();
    EXPECT_EQ(State(), GameState::WaitForTarget2);
    Frames(85);  // 1.42 s
    EXPECT_EQ(State(), GameState::WaitForTarget2);
    Frames(10);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(m->TargetCounter, 0);
}

TEST_F(RoundedTest, CheckWithNoColouredBallWinsAndTheCentrePieceFliesOff) {
    RemoveColouredBalls();
    pf::Ref<pf::SceneObject> piece = pf::FindWithTag("centerball");
    ASSERT_TRUE(piece);
    const pf::Vector3 from = piece->transform().position();
    m->CheckFreeChicken();
    Frames(95);
    EXPECT_EQ(m->TargetCounter, 1);
    EXPECT_EQ(State(), GameState::Win);
    Frames(15);  // 0.25 s into the flight: heading for (2.3, 6)
    ASSERT_TRUE(piece);
    EXPECT_GT(piece->transform().position().x, from.x);
    Frames(30);
    EXPECT_FALSE(piece);
    EXPECT_EQ(m->TargetCounter, 1);
}

TEST_F(RoundedTest, SecondRemovalDuringTheWaitStartsNoSecondCheck) {
    m->CheckFreeChicken();
    Frames(30);
    m->CheckFreeChicken();  // 0.5 s later, still waiting
    Frames(65);             // the first check is over
    ASSERT_EQ(State(), GameState::Playing);
    // A second check, due at 2.0 s, would now find the field clear and count the target.
    RemoveColouredBalls();
    Frames(60);
    EXPECT_EQ(State(), GameState::Playing);
    EXPECT_EQ(m->TargetCounter, 0);
}

TEST_F(RoundedTest, CheckOnlyInRoundedLevelsWhilePlaying) {
    GamePlay::Instance->GameStatus(GameState::Pause);
    m->CheckFreeChicken();
    EXPECT_EQ(State(), GameState::Pause);
    GamePlay::Instance->GameStatus(GameState::Playing);
    LevelData::mode = ModeGame::Vertical;
    m->CheckFreeChicken();
    LevelData::mode = ModeGame::Rounded;
    EXPECT_EQ(State(), GameState::Playing);
}

TEST(MissionManagerTest, TracksTheLevelsGoals) {
    const std::vector<Mission> saved = LevelData::requestMissions;
    MissionManager mm;
    EXPECT_EQ(MissionManager::Instance, &mm);
    LevelData::requestMissions = {};
    EXPECT_TRUE(mm.IsWin());

    LevelData::requestMissions = {{300, MissionType::Stars}, {2, MissionType::Entity}};
    mm.InitScore(LevelData::requestMissions);
    EXPECT_EQ(mm.missionScores,
              (std::vector<Mission>{{0, MissionType::Stars}, {0, MissionType::Entity}}));
    mm.AddScore(5, MissionType::CircleEntity);  // not tracked: nothing changes
    mm.AddScore(300, MissionType::Stars);
    EXPECT_EQ(mm.GetMission(MissionType::CircleEntity), nullptr);
    EXPECT_FALSE(mm.IsWin());
    mm.AddScore(1, MissionType::Entity);
    mm.AddScore(1, MissionType::Entity);
    EXPECT_EQ(mm.GetMission(MissionType::Entity)->amount, 2);
    EXPECT_TRUE(mm.IsWin());
    LevelData::requestMissions = saved;
}

}  // namespace popfield::test
