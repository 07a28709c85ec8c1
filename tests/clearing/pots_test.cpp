// The pots: a ball falling out of the field scores the pot it drops into, once; a shot ball
// that gets there scores nothing.
#include <cmath>

#include "clearing/pots.hpp"
#include "levelplay/mainscript.hpp"
#include "platform/audio/audio.hpp"
#include "platform/audio/null_backend.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "field/ball.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

namespace {
std::vector<int> TopRow() {
    std::vector<int> map(kMapCells, 0);
    for (int c = 0; c < 11; ++c) map[c] = 1 + c % 2;
    return map;
}

class PotsTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(Start(61, LevelText(0, 10, TopRow())));
        Frames(12);
        mainscript::doubleScore = 1;
        mainscript::Score(0);
    }
    void TearDown() override {
        mainscript::doubleScore = 1;
        GameTest::TearDown();
    }
    // Field ball `i` made to fall from `at`, straight down.
    pf::Ref<pf::SceneObject> DropAt(int i, pf::Vector3 at) {
        pf::SceneObject* o = &pf::Find("-Ball")->transform().GetChild(i)->sceneObject();
        o->GetComponent<ball>()->StartFall();
        o->transform().SetPosition(at);
        o->GetComponent<pf::Rigidbody2D>()->SetVelocity({0, 0});
        return o;
    }
    // Runs until `o` is gone, at most 2 s.
    void UntilGone(const pf::Ref<pf::SceneObject>& o) {
        for (int i = 0; i < 120 && o; ++i) Frames(1);
        ASSERT_FALSE(o) << "the ball never reached a pot";
    }
};
}  // namespace

TEST_F(PotsTest, FallingBallScoresThePotItLandsInOnce) {
    struct Case {
        float x;
        int lo, hi;  // the score it may make
    } cases[] = {
        {0.0f, 250, 250},   // the middle pot
        {-3.2f, 50, 50},    // the left one
        {-0.8f, 100, 250},  // over the rims of two pots: one of them, never both
    };
    int i = 0;
    for (const Case& c : cases) {
        mainscript::Score(0);
        UntilGone(DropAt(i++, {c.x, -5.9f, 0}));
        Frames(15);  // time for a second, wrong award
        EXPECT_GE(mainscript::Score(), c.lo) << "x " << c.x;
        EXPECT_LE(mainscript::Score(), c.hi) << "x " << c.x;
    }
}

TEST_F(PotsTest, DoubledPotsScoreAndShowTwice) {
    mainscript::doubleScore = 2;
    Frames(1);
    pf::SceneObject* pot = pf::Find("Pot3");
    ASSERT_NE(pot, nullptr);
    EXPECT_EQ(pot->GetComponent<Pot>()->label->text, "500");
    UntilGone(DropAt(0, {0, -5.9f, 0}));
    EXPECT_EQ(mainscript::Score(), 500);
}

TEST_F(PotsTest, ShotBallInAPotScoresNothingAndFreesTheLauncher) {
    mainscript* m = mainscript::Instance.get();
    pf::Ref<pf::SceneObject> o = DropAt(0, {0, -5.9f, 0});
    ball* b = o->GetComponent<ball>();
    b->falling = false;
    b->setTarget = true;  // still the flying shot
    m->newBall2 = o;
    UntilGone(o);
    EXPECT_EQ(mainscript::Score(), 0);
    EXPECT_FALSE(m->newBall2);
}

TEST_F(PotsTest, AtMostThreeSplashSoundsAtOnce) {
    auto* audio = dynamic_cast<pf::NullAudioBackend*>(&pf::Audio::backend());
    ASSERT_NE(audio, nullptr);
    auto pops = [&] {
        int n = 0;
        for (const auto& v : audio->voices()) n += v.clipName == "pops";
        return n;
    };
    std::vector<pf::Ref<pf::SceneObject>> drops;
    for (int p = 0; p < 5; ++p) drops.push_back(DropAt(p, {-3.2f + 1.6f * p, -5.9f, 0}));
    for (auto& d : drops) UntilGone(d);
    EXPECT_EQ(pops(), 3);
    EXPECT_EQ(mainscript::Score(), 50 + 100 + 250 + 100 + 50);
}

}  // namespace popfield::test
