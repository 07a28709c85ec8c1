/*
 * Covers resource lookup, the device clock, pause callbacks and reuse of object slots. These work
 * on global state, so the tests that lack the engine fixture reset the engine themselves, and the
 * clock test switches back to the system clock when it ends.
 */
#include <cstdio>
#include <fstream>

#include "tests/platform/core/fixture.hpp"

#include "platform/core/application.hpp"
#include "platform/core/clock.hpp"
#include "platform/core/resources.hpp"

namespace pf::test {

TEST(Resources, LevelsDirComesFirstAndPathsStayInside) {
    std::string base = ::testing::TempDir() + "/pf_res";
    std::string root = base + "/root", levels = base + "/levels";
    std::system(("mkdir -p " + root + "/Levels " + levels).c_str());
    std::ofstream(root + "/Levels/1.tmx") << "shipped 1";
    std::ofstream(root + "/Levels/2.tmx") << "shipped 2";
    std::ofstream(levels + "/2.tmx") << "custom 2";
    Resources::SetRoot(root);
    Resources::SetLevelsDir(levels);
    // The name has no extension, yet it finds 1.tmx. The levels directory has no such file, so the
    // lookup falls back to the root.
    EXPECT_EQ(Resources::LoadText("Levels/1").value_or(""), "shipped 1");
    // Both directories hold this level and the levels directory wins. Its file lies directly
    // inside it, without the "Levels/" part.
    EXPECT_EQ(Resources::LoadText("Levels/2").value_or(""), "custom 2");
    EXPECT_FALSE(Resources::LoadText("Levels/3"));
    EXPECT_FALSE(Resources::LoadText("Levels/../../etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    Resources::SetLevelsDir("");
    EXPECT_EQ(Resources::LoadText("Levels/2").value_or(""), "shipped 2");
    EXPECT_FALSE(Resources::LoadTemplate("Prefabs/None"));
}

TEST(DeviceClock, ParsesIsoTimesAndAdvancesWithGameTimeInSim) {
    double t = 0;
    ASSERT_TRUE(DeviceClock::ParseIso("2026-12-23T08:00:00Z", &t));
    EXPECT_EQ(DeviceClock::FormatIso(t), "2026-12-23T08:00:00Z");
    double t2 = 0;
    // 09:30 at an offset of +01:30 is 08:00 UTC, the same instant as t.
    ASSERT_TRUE(DeviceClock::ParseIso("2026-12-23T09:30:00+01:30", &t2));
    EXPECT_DOUBLE_EQ(t2, t);
    for (const char* bad :
         {"", "yesterday", "2026-13-01T00:00:00Z", "2026-12-23T08:00:00Q", "2026-12-23"})
        EXPECT_FALSE(DeviceClock::ParseIso(bad, &t2)) << bad;

    Engine::Reset();
    DeviceClock::SetSimulated(t);
    // 60 ticks of 1/60 s move the simulated clock by one second; the 900 added below come on top,
    // giving t + 901.
    for (int i = 0; i < 60; ++i) Engine::Get().Tick(1.0 / 60.0);
    EXPECT_NEAR(DeviceClock::Now(), t + 1.0, 1e-6);
    DeviceClock::Advance(900);
    EXPECT_NEAR(DeviceClock::Now(), t + 901.0, 1e-6);
    DeviceClock::UseSystemClock();
}

TEST_F(EngineTest, PauseAndResumeReachEveryComponentOnce) {
    CreateObject("a")->AddComponent<Recorder>(&j);
    Application::SetPaused(true);
    // Pausing twice changes nothing the second time, so components hear of it once.
    Application::SetPaused(true);
    Application::SetPaused(false);
    EXPECT_EQ(j.count("a.Pause"), 1);
    EXPECT_EQ(j.count("a.Resume"), 1);
}

TEST(ObjectTable, ReusedSlotsDoNotReviveOldReferences) {
    Engine::Reset();
    Ref<SceneObject> old = CreateObject("old");
    Destroy(old.get());
    // The destroy is deferred; this tick completes it and frees the slot.
    Engine::Get().Tick(1.0 / 60.0);
    SceneObject* fresh = CreateObject("fresh");  // likely takes the freed slot
    // The new object may sit in the very same slot, yet the old reference must not see it.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<SceneObject>(fresh));
    Engine::Reset();
}

}  // namespace pf::test
