/*
 * Registers small scenes as builder functions and checks how they are loaded: at once, at the end
 * of a frame, or in the background with activation held back. Loading by name runs the builder,
 * and the objects' Start calls follow in the next frame.
 */
#include "tests/platform/core/fixture.hpp"

#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"

namespace pf::test {

// Looks for its partner in Awake and in Start: only Start may rely on the whole scene.
struct Seeker : Component {
    std::string partner;
    bool foundInStart = false;
    explicit Seeker(std::string p) : partner(std::move(p)) {}
    void Start() override { foundInStart = Find(partner) != nullptr; }
};

class SceneTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // "early" is created before the partner it looks for, so the search can succeed only if
        // Start waits until the builder has finished.
        SceneManager::Register("first", [] {
            CreateObject("early")->AddComponent<Seeker>("late");
            CreateObject("late");
        });
        SceneManager::Register("second", [] { CreateObject("other"); });
        SceneManager::RegisterAlias("menu", "first");
    }
};

TEST_F(SceneTest, StartRunsOnlyAfterEveryObjectOfTheSceneExists) {
    ASSERT_TRUE(SceneManager::LoadSceneNow("first"));
    auto* s = Find("early")->GetComponent<Seeker>();
    Frames(1);
    EXPECT_TRUE(s->foundInStart);
    EXPECT_EQ(SceneManager::activeSceneName(), "first");
}

TEST_F(SceneTest, SceneChangeAtEndOfFrameKeepsSurvivors) {
    SceneManager::LoadSceneNow("first");
    SceneObject* bank = CreateObject("SoundBase");
    DontDestroyOnLoad(bank);
    Ref<SceneObject> early = Find("early");
    // Half a second passes first, so that the level time near zero below proves a reset.
    Frames(30);
    ASSERT_TRUE(SceneManager::LoadScene("second"));
    EXPECT_TRUE(early);  // not before the end of the frame
    Frames(1);
    EXPECT_FALSE(early);
    EXPECT_EQ(SceneManager::activeSceneName(), "second");
    EXPECT_NE(Find("other"), nullptr);
    EXPECT_EQ(Find("SoundBase"), bank);
    // The change comes at the end of the frame, so no time has been added to the new scene yet.
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
    // An unknown name is refused through the return value.
    EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
    // The active scene is then reported under its registered name, not the alias.
    SceneManager::LoadScene("menu");  // the alias goes to the map scene
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "first");
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    SceneManager::LoadSceneNow("first");
    auto op = SceneManager::LoadSceneAsync("second");
    ASSERT_TRUE(op);
    // Must be cleared before the first frame runs, or the scene could switch straight away. While
    // it is false, progress stops at 0.9 and the old scene stays active.
    op->allowSceneActivation = false;
    Frames(10);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "first");
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::activeSceneName(), "second");
}

}  // namespace pf::test
