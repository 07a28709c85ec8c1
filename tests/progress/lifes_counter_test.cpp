// The life countdown on its label: time away credited on return, one life per countdown, a
// full refill only after an absence long enough for every missing life, and a clock set back.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/application.hpp"
#include "platform/core/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "progress/lifes_add_counter.hpp"
#include "progress/record_time.hpp"
#include "tests/progress/record_store.hpp"

namespace popfield::test {
namespace {

class LifeCounterTest : public RecordStoreTest {
  protected:
    // A player with `lives` who left `away` seconds ago with `countdown` seconds to go.
    void LeftEarlier(int lives, float countdown, double away) {
        Returning(lives, 5);
        pf::Prefs::SetFloat("RestLifeTimer", countdown);
        pf::Prefs::SetString("DateOfExit", InitScriptName::FormatDateOfExit(kNoon - away));
        pf::Prefs::Flush();
    }
    // The map opens: the record, then the countdown label.
    void OpenScreen() {
        NewRecord();
        pf::SceneObject* o = pf::CreateObject("LifeTimer");
        label = o->AddComponent<pf::UIText>();
        counter = o->AddComponent<LIFESAddCounter>();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) pf::Engine::Get().Tick(1.0 / 60.0);
    }
    pf::UIText* label = nullptr;
    LIFESAddCounter* counter = nullptr;
};

TEST_F(LifeCounterTest, TimeAwayIsCreditedWhenTheLabelOpens) {
    struct Case {
        const char* what;
        int lives;
        float countdown;
        double away;
        int wantLives;
        float wantLo, wantHi;  // the countdown after the first frame
    } cases[] = {
        {"200 s of 300 s: no life yet", 4, 300, 200, 4, 99, 100.01f},
        {"400 s of 300 s: one life, a fresh countdown", 3, 300, 400, 4, 899, 900},
        {"1,000 s, short of the 1,800 s for both", 3, 300, 1000, 4, 899, 900},
        {"1,801 s: both lives, countdown stopped", 3, 300, 1801, 5, 0, 0},
        {"a day with every life missing: refilled", 0, 100, 86400, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pf::Engine::Reset();
        pf::Prefs::DeleteAll();
        LeftEarlier(c.lives, c.countdown, c.away);
        OpenScreen();
        Frames();
        EXPECT_EQ(InitScript::Lifes, c.wantLives);
        EXPECT_GE(InitScript::RestLifeTimer, c.wantLo);
        EXPECT_LE(InitScript::RestLifeTimer, c.wantHi);
        EXPECT_EQ(pf::Prefs::GetInt("Lifes", -1), c.wantLives) << "each life is stored";
    }
}

TEST_F(LifeCounterTest, LabelShowsMinutesAndSecondsOrFull) {
    LeftEarlier(4, 300, 200);
    OpenScreen();
    Frames();
    // The stored moment has whole seconds, so either reading is right.
    EXPECT_TRUE(label->text == "01:39" || label->text == "01:40") << label->text;

    pf::Engine::Reset();
    LeftEarlier(3, 300, 1801);
    OpenScreen();
    Frames();
    EXPECT_EQ(label->text, "FULL");

    EXPECT_EQ(LIFESAddCounter::FormatTime(0), "00:00");
    EXPECT_EQ(LIFESAddCounter::FormatTime(6000), "100:00");
    EXPECT_EQ(LIFESAddCounter::FormatTime(899.5f), "14:59");
}

TEST_F(LifeCounterTest, FirstLifeEverLostShowsFourteenFiftyNine) {
    Returning(4, 5);  // no exit moment stored, countdown 0
    OpenScreen();
    Frames();
    EXPECT_EQ(label->text, "14:59");
    EXPECT_EQ(InitScript::Lifes, 4);
}

TEST_F(LifeCounterTest, AClockSetBackNeverLengthensTheWait) {
    // Left "tomorrow": the device clock was moved back a day since.
    LeftEarlier(4, 300, -86400);
    OpenScreen();
    Frames();
    EXPECT_LE(InitScript::RestLifeTimer, 300);
    EXPECT_GT(InitScript::RestLifeTimer, 299);
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_LE(label->text, std::string("15:00"));
    EXPECT_EQ(label->text, "04:59");
    // First life lost with the clock set back: still a plain 15 minutes.
    pf::Engine::Reset();
    LeftEarlier(4, 0, -86400);
    OpenScreen();
    Frames();
    EXPECT_EQ(label->text, "14:59");
}

TEST_F(LifeCounterTest, ALifeComesWhenTheCountdownReachesOneSecond) {
    LeftEarlier(3, 4, 0);
    OpenScreen();
    Frames();
    EXPECT_EQ(InitScript::Lifes, 3);
    Frames(2 * 60);  // 2 s: from about 4 s down to about 2 s
    EXPECT_EQ(InitScript::Lifes, 3);
    Frames(62);  // past 1 s
    EXPECT_EQ(InitScript::Lifes, 4);
    EXPECT_GT(InitScript::RestLifeTimer, 898);
    EXPECT_EQ(label->text, "14:59");
}

TEST_F(LifeCounterTest, TimeInTheBackgroundCountsOnReturn) {
    LeftEarlier(4, 600, 0);
    OpenScreen();
    Frames();
    pf::Application::SetPaused(true);
    pf::DeviceClock::Advance(200);
    pf::Application::SetPaused(false);
    Frames();
    EXPECT_NEAR(InitScript::RestLifeTimer, 400, 1.5);
    EXPECT_EQ(InitScript::Lifes, 4);
}

TEST_F(LifeCounterTest, WithoutALabelTheCountdownWaitsAndIsCreditedLater) {
    LeftEarlier(4, 600, 0);
    OpenScreen();
    Frames();
    counter->sceneObject().SetActive(false);  // the screen with the label closes
    Frames(60);
    const float held = InitScript::RestLifeTimer;
    pf::DeviceClock::Advance(100);
    Frames(60);
    EXPECT_FLOAT_EQ(InitScript::RestLifeTimer, held);
    counter->sceneObject().SetActive(true);
    Frames();
    // Two seconds of frames and 100 s of clock while the label was off (whole seconds stored).
    EXPECT_NEAR(InitScript::RestLifeTimer, held - 102, 1.05);
}

}  // namespace
}  // namespace popfield::test
