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
    Frames(30);
    ASSERT_TRUE(SceneManager::LoadScene("second"));
    EXPECT_TRUE(early);  // not before the end of the frame
    Frames(1);
    EXPECT_FALSE(early);
    EXPECT_EQ(SceneManager::activeSceneName(), "second");
    EXPECT_NE(Find("other"), nullptr);
    EXPECT_EQ(Find("SoundBase"), bank);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0, 1e-9);
    EXPECT_FALSE(SceneManager::LoadScene("nowhere"));
    SceneManager::LoadScene("menu");  // the alias goes to the map scene
    Frames(1);
    EXPECT_EQ(SceneManager::activeSceneName(), "first");
}

// Between two scenes there is a moment with neither: the old scene's objects are gone and the
// new one's not made yet (what only the old scene used can go before the new one is built).
TEST_F(SceneTest, ASwitchPassesAMomentBetweenTheScenes) {
    SceneManager::LoadSceneNow("first");
    std::vector<std::string> seen;
    auto look = [&seen](const char* phase) {
        seen.push_back(std::string(phase) + (Find("early") ? " first" : "") +
                       (Find("other") ? " second" : ""));
    };
    const int a = Engine::Get().AddHook(EnginePhase::SceneUnloading, [&] { look("unloading"); });
    const int b = Engine::Get().AddHook(EnginePhase::SceneUnloaded, [&] { look("unloaded"); });
    const int c = Engine::Get().AddHook(EnginePhase::SceneLoaded, [&] { look("loaded"); });
    SceneManager::LoadSceneNow("second");
    Engine::Get().RemoveHook(a);
    Engine::Get().RemoveHook(b);
    Engine::Get().RemoveHook(c);
    EXPECT_EQ(seen, (std::vector<std::string>{"unloading first", "unloaded", "loaded second"}));
}

TEST_F(SceneTest, BackgroundLoadWaitsForActivation) {
    SceneManager::LoadSceneNow("first");
    auto op = SceneManager::LoadSceneAsync("second");
    ASSERT_TRUE(op);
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
