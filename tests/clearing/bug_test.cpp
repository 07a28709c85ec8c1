// The spiders on the real game scene: what each combo brings, what a falling ball scores on
// them, the golden spider's bonus ball and a broken combo.
#include <algorithm>
#include <vector>

#include "clearing/bug.hpp"
#include "field/creator_ball.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "field/ball.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
class BugTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::vector<int> map(kMapCells, 0);
        for (int c = 0; c < 11; ++c) map[c] = 1 + c % 2;
        map[5] = kCreatureValue;  // an Animals level needs a creature
        ASSERT_TRUE(Start(62, LevelText(2, 10, map)));
        Frames(10);
        mainscript::doubleScore = 1;
        mainscript::Score(0);
    }
    void TearDown() override {
        mainscript::doubleScore = 1;
        GameTest::TearDown();
    }
    static std::vector<int> Colours() {
        std::vector<int> c;
        for (Bug* b : Bug::InPlace()) c.push_back(b->color);
        std::sort(c.begin(), c.end());
        return c;
    }
    // Long enough for every spider to finish its hop (at most 2.5 s).
    void Settle() { Frames(160); }
    // A field ball made to fall, away from everything.
    ball* Faller() {
        pf::SceneObject* o =
            creatorBall::Instance->createBall({0, 0, 0}, BallColor::blue, false, 1);
        ball* b = o->GetComponent<ball>();
        b->StartFall();
        o->GetComponent<pf::Rigidbody2D>()->SetGravityScale(0);
        return b;
    }
    static void Hit(Bug* spider, ball* b) {
        pf::Collision2D c;
        c.gameObject = &b->sceneObject();
        spider->OnCollisionEnter2D(c);
    }
};
}  // namespace

TEST_F(BugTest, LevelStartsWithTwoPlainSpidersWalkingInFromBothSides) {
    EXPECT_EQ(Colours(), (std::vector<int>{0, 0}));
    std::vector<float> xs;
    for (Bug* b : Bug::InPlace()) xs.push_back(b->transform().position().x);
    std::sort(xs.begin(), xs.end());
    // Still on their way in: one from far left, one from far right.
    EXPECT_LT(xs.front(), -4.0f);
    EXPECT_GT(xs.back(), 4.0f);
}

TEST_F(BugTest, TheComboOfTheNewSpiderSetsItsColour) {
    struct Case {
        int combo, colour;
    } cases[] = {{1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, 2}, {6, 1}, {9, 1}, {10, 2}, {15, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.combo);
        // Back to the two plain starters (a reset sends both away; then two come back).
        mainscript::Instance->ComboCount(0);
        Frames(120);
        ASSERT_TRUE(Bug::InPlace().empty());
        mainscript::Instance->_ComboCount = 0;
        creatorBall::Instance->CreateBug({-10, -3, 0}, 0);
        mainscript::Instance->ComboCount(c.combo);
        std::vector<int> want{0, c.colour};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Colours(), want);
    }
}

TEST_F(BugTest, WithSixInPlaceAComboPromotesAPlainSpiderInstead) {
    for (int v = 1; v <= 4; ++v) mainscript::Instance->ComboCount(v);  // 2 + 4 spiders
    ASSERT_EQ(Colours(), (std::vector<int>{0, 0, 0, 0, 0, 1}));
    mainscript::Instance->ComboCount(7);
    EXPECT_EQ(Colours(), (std::vector<int>{0, 0, 0, 0, 1, 1}));
    EXPECT_EQ(Bug::InPlace().size(), 6u);
    for (Bug* b : Bug::InPlace()) b->ChangeColor(2);
    mainscript::Instance->ComboCount(8);
    EXPECT_EQ(Colours(), (std::vector<int>(6, 2)));
}

TEST_F(BugTest, AResetSendsTwoAwayOrTheLastOne) {
    struct Case {
        int before, after;
    } cases[] = {{4, 2}, {2, 0}, {1, 0}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        mainscript::Instance->ComboCount(0);
        Frames(120);
        mainscript::Instance->_ComboCount = 0;
        for (int i = 0; i < c.before; ++i) creatorBall::Instance->CreateBug({10, -3, 0}, 0);
        ASSERT_EQ(static_cast<int>(Bug::InPlace().size()), c.before);
        mainscript::Instance->ComboCount(0);
        EXPECT_EQ(static_cast<int>(Bug::InPlace().size()), c.after);
    }
}

TEST_F(BugTest, TheSameFallingBallScoresOnceThenTwiceOnEveryFurtherHit) {
    Settle();
    std::vector<Bug*> in = Bug::InPlace();
    ASSERT_EQ(in.size(), 2u);
    struct Case {
        int colour;
        std::vector<int> gains;
    } cases[] = {{0, {25, 50, 50, 50}}, {1, {50, 100, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colour);
        in[0]->ChangeColor(c.colour);
        ball* b = Faller();
        for (int want : c.gains) {
            const int before = mainscript::Score();
            Hit(in[0], b);
            EXPECT_EQ(mainscript::Score() - before, want);
        }
        // Another spider does not start the count again for the same ball.
        const int before = mainscript::Score();
        Hit(in[1], b);
        EXPECT_EQ(mainscript::Score() - before, 50);
    }
}

TEST_F(BugTest, AGoldenSpiderTurnsPromotedAndReleasesOneBonusBallThatScoresInAPot) {
    Settle();
    Bug* gold = Bug::InPlace().front();
    gold->ChangeColor(2);
    ball* b = Faller();
    const size_t fallingBefore = pf::FindObjectsWithTag("Ball").size();
    Hit(gold, b);
    EXPECT_EQ(mainscript::Score(), 75);  // 25 x 1 x 3
    EXPECT_EQ(gold->color, 1);
    std::vector<pf::SceneObject*> falling = pf::FindObjectsWithTag("Ball");
    ASSERT_EQ(falling.size(), fallingBefore + 1);
    pf::Ref<pf::SceneObject> bonus;
    for (pf::SceneObject* o : falling)
        if (o != &b->sceneObject()) bonus = o;
    ASSERT_TRUE(bonus);
    EXPECT_TRUE(bonus->GetComponent<ball>()->falling);
    // A second hit of the now promoted spider brings no further ball.
    Hit(gold, b);
    EXPECT_EQ(pf::FindObjectsWithTag("Ball").size(), fallingBefore + 1);
    pf::Destroy(&b->sceneObject());
    // It falls past the spider into a pot: the score grows by more than any spider hit gives.
    const int before = mainscript::Score();
    for (int i = 0; i < 300 && bonus; ++i) Frames(1);
    EXPECT_FALSE(bonus) << "the bonus ball never reached a pot";
    EXPECT_GE(mainscript::Score() - before, 50);
}

}  // namespace popfield::test
