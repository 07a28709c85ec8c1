// The HUD labels on the real game scene: what each name shows, the low-moves warning, the goal
// sentence and picture.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "platform/audio/null_backend.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "scoring/counter.hpp"
#include "scoring/target_icon.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace {

// The tests change the record, the level data or the controller directly, step a frame so the
// labels can follow, and then read the text of a label found by name. Alerts are counted by voice
// ids kept in seen_, so one sound counts once however many frames it stays listed. A test that
// counts alerts first calls NewAlerts to drop those from the level start.
class Hud : public popfield::test::GameTest {
  protected:
    void StartLevel(int gm = 0, int moves = 10) {
        ASSERT_TRUE(Start(4, popfield::test::LevelText(gm, moves, std::vector<int>(22, 1), 3)));
        Frames(2);
    }
    // The label of that name in the HUD (the boost stocks sit on their buttons).
    pf::UIText* Label(const std::string& name) {
        pf::SceneObject* hud = pf::Find("CanvasHud");
        // Without a HUD canvas the loop runs over an empty list, so the search ends in the failure
        // below and not in a null dereference.
        for (auto* t :
             hud ? hud->GetComponentsInChildren<pf::UIText>(true) : std::vector<pf::UIText*>{})
            if (t->sceneObject().name() == name) return t;
        ADD_FAILURE() << "no label " << name;
        return nullptr;
    }
    std::string Text(const std::string& name) {
        pf::UIText* t = Label(name);
        return t ? t->text : "<none>";
    }
    // Alerts started over `frames` frames (looked at every frame: the clip is short).
    int AlertsOver(int frames) {
        // Alerts that were already waiting before the first frame are included in the result.
        int n = NewAlerts();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            n += NewAlerts();
        }
        return n;
    }
    int NewAlerts() {
        int n = 0;
        for (const auto& v : dynamic_cast<pf::NullAudioBackend&>(pf::Audio::backend()).voices())
            if (v.clipName == "alert" && seen_.insert(v.id).second) ++n;
        return n;
    }
    static bool IsRed(const pf::UIText* t) {
        return t->color.r == 1 && t->color.g == 0 && t->color.b == 0;
    }
    std::set<pf::VoiceId> seen_;
};

TEST_F(Hud, EveryLabelShowsItsRow) {
    StartLevel(0, 25);
    InitScript& r = *InitScript::Instance;
    mainscript::Score(12345);
    InitScript::Gems = 1234567;
    pf::Prefs::SetInt("FireBallBoost", 3);
    pf::Prefs::SetInt("ColorBallBoost", -2);
    // The record keeps its own copy of the stocks, so values written straight to the store show
    // only after a reload.
    r.ReloadBoosts();
    Frames(1);
    // A stock of 0 and one of -2 both show a plus sign, and large numbers have no separators.
    const struct {
        const char* name;
        const char* want;
    } rows[] = {
        {"Moves", "25"},        {"Score", "12345"},
        {"Level", "4"},         {"Target", "0/6"},
        {"Lifes", "5"},         {"Gems", "1234567"},
        {"5BallsBoost", "+"},   {"ColorBallBoost", "+"},
        {"FireBallBoost", "3"}, {"TargetDescription", "Clear the top"},
    };
    for (const auto& row : rows) EXPECT_EQ(Text(row.name), row.want) << row.name;

    // Labels follow changes made anywhere, the next frame.
    InitScript::Lifes = 9;  // an edited store: the label clamps it, as it reads it
    // The limit is a float, so a fraction must show as 7.5 while the whole 25 above shows no
    // decimals.
    LevelData::LimitAmount(7.5f);
    Frames(1);
    EXPECT_EQ(Text("Lifes"), "5");
    EXPECT_EQ(InitScript::Lifes, 5);
    EXPECT_EQ(pf::Prefs::GetInt("Lifes"), 5);
    EXPECT_EQ(Text("Moves"), "7.5");
}

TEST_F(Hud, GoalProgressByMode) {
    StartLevel();
    mainscript& m = *mainscript::Instance;
    const struct {
        ModeGame mode;
        int counter, total;
        const char* want;
    } cases[] = {
        {ModeGame::Vertical, 9, 6, "6/6"},  {ModeGame::Vertical, 2, 6, "2/6"},
        {ModeGame::Vertical, -1, 6, "0/6"}, {ModeGame::Vertical, 9, 8, "8/8"},
        {ModeGame::Vertical, 7, 8, "7/8"},  {ModeGame::Rounded, 2, 6, "1/1"},
        {ModeGame::Rounded, 0, 6, "0/1"},   {ModeGame::Animals, 3, 5, "3/5"},
        {ModeGame::Animals, 7, 5, "7/5"},
    };
    for (const auto& c : cases) {
        LevelData::mode = c.mode;
        m.TargetCounter1(c.counter);
        m.TotalTargets = c.total;
        Frames(1);
        EXPECT_EQ(Text("Target"), c.want) << ModeGameName(c.mode) << " " << c.counter;
    }
}

TEST(CounterText, PlusForNoStockAndShortestMoves) {
    for (int n : {-3, 0}) EXPECT_EQ(Counter::GetPlus(n), "+") << n;
    EXPECT_EQ(Counter::GetPlus(1), "1");
    EXPECT_EQ(Counter::GetPlus(12), "12");
    // The text is the shortest that stands for the float, so 0.1f gives 0.1 without the digits of
    // its binary value. 30 keeps its final zero, and a million is written out without an exponent.
    const struct {
        float v;
        const char* want;
    } moves[] = {{25, "25"}, {0, "0"}, {30, "30"}, {2.5f, "2.5"}, {0.1f, "0.1"}, {1e6f, "1000000"}};
    for (const auto& c : moves) EXPECT_EQ(Counter::ShortestText(c.v), c.want);
}

TEST_F(Hud, MovesTurnRedAtFiveWhilePlayingAndTheWarningRepeats) {
    // Six is one above the limit for the warning, so the first checks must find no colour, pulse
    // or alert.
    StartLevel(0, 6);
    Play();
    pf::UIText* moves = Label("Moves");
    ASSERT_NE(moves, nullptr);
    auto* pulse = moves->sceneObject().GetComponent<pf::Animation>();
    ASSERT_NE(pulse, nullptr);
    ASSERT_NE(pulse->clip, nullptr);
    // The warning repeats because the pulse ends and is started again. A looping clip would never
    // end, so there would be one alert and no more.
    EXPECT_NE(pulse->clip->wrapMode, pf::WrapMode::Loop);
    NewAlerts();
    EXPECT_EQ(AlertsOver(3), 0);
    EXPECT_FALSE(IsRed(moves));
    EXPECT_FALSE(pulse->isPlaying());

    LevelData::LimitAmount(5);
    EXPECT_EQ(AlertsOver(1), 1);
    EXPECT_TRUE(IsRed(moves));
    EXPECT_TRUE(pulse->isPlaying());
    // One alert per run of the pulse, then again each time it ends while moves stay low.
    const int pulseFrames = static_cast<int>(pulse->clip->length * 60);
    // One frame of the pulse has already passed, and stopping short leaves room for the rounding.
    // If the pulse were 30 frames long, 28 more would stay silent, and the next 60 would hold the
    // second and third alerts.
    EXPECT_EQ(AlertsOver(pulseFrames - 2), 0);
    EXPECT_EQ(AlertsOver(pulseFrames * 2), 2);

    // Five more moves: the colour is never set back, and the warning stops.
    LevelData::LimitAmount(10);
    // Three pulse lengths let the running pulse finish and would show a restart.
    EXPECT_EQ(AlertsOver(pulseFrames * 3), 0);
    EXPECT_TRUE(IsRed(moves));
}

TEST_F(Hud, NoWarningWhileNotPlaying) {
    // Three moves are few enough for the warning, so only the game state can be holding it back.
    StartLevel(0, 3);
    pf::UIText* moves = Label("Moves");
    ASSERT_NE(moves, nullptr);
    NewAlerts();
    for (GameState s : {GameState::Pause, GameState::BlockedGame, GameState::Win}) {
        // Sets the field itself instead of calling GameStatus(), so the label is tested against
        // the state alone.
        GamePlay::Instance->gameStatus = s;
        EXPECT_EQ(AlertsOver(2), 0) << GameStateName(s);
        EXPECT_FALSE(IsRed(moves));
        EXPECT_FALSE(moves->sceneObject().GetComponent<pf::Animation>()->isPlaying());
    }
}

TEST_F(Hud, GoalSentenceAndPictureFollowTheMode) {
    StartLevel();
    pf::SceneObject* iconObject = pf::Find("TargetIcon");
    ASSERT_NE(iconObject, nullptr);
    auto* image = iconObject->GetComponent<pf::UIImage>();
    const struct {
        ModeGame mode;
        const char* sentence;
        const char* picture;
    } cases[] = {
        {ModeGame::Rounded, "Rescue the Big Cherry Monster", "ball_centerball"},
        {ModeGame::Animals, "Rescue the creatures", "ball_animal"},
        {ModeGame::Vertical, "Clear the top", "target_star"},
        {ModeGame::Animals, "Rescue the creatures", "ball_animal"},
    };
    // Animals comes twice, the second time after Vertical, to show that the picture also changes
    // back.
    for (const auto& c : cases) {
        SCOPED_TRACE(ModeGameName(c.mode));
        LevelData::mode = c.mode;
        EXPECT_EQ(Counter::GetTarget(), c.sentence);
        // The object is already active, so it has to be switched off first for the next line to
        // count as showing it.
        iconObject->SetActive(false);
        iconObject->SetActive(true);  // the picture is chosen when shown
        ASSERT_NE(image->sprite, nullptr);
        EXPECT_EQ(image->sprite->name(), c.picture);
        // Native size: one canvas unit per world centimetre of the sprite.
        EXPECT_NEAR(image->rectTransform()->size().x, image->sprite->size().x * 100, 0.01);
        EXPECT_NEAR(image->rectTransform()->size().y, image->sprite->size().y * 100, 0.01);
    }
}

TEST_F(Hud, OnTheMapTheGoalFollowsTheChosenLevel) {
    StartLevel(1);  // a Rounded level in play must not decide what the map shows
    // With no stored level the label must fall back to 0, whatever level was just started.
    pf::Prefs::DeleteKey("OpenLevel");
    ASSERT_TRUE(pf::SceneManager::LoadSceneNow("map"));
    // Loading the map replaced the game scene, so the test makes its own record, canvas and label.
    pf::SceneObject* record = pf::CreateObject("Record");
    InitScript* r = record->AddComponent<InitScript>();
    pf::SceneObject* canvas = pf::CreateObject("Canvas");
    canvas->AddComponent<pf::Canvas>();
    // The name decides what a Counter shows, so the object must be called Level.
    pf::SceneObject* level = pf::CreateObject("Level", &canvas->transform());
    auto* text = level->AddComponent<pf::UIText>();
    level->AddComponent<Counter>();
    Frames(1);
    EXPECT_EQ(text->text, "0");  // no level chosen yet

    const struct {
        Target target;
        const char* sentence;
    } cases[] = {{Target::Top, "Clear the top"},
                 {Target::Cherry, "Rescue the Big Cherry Monster"},
                 {static_cast<Target>(5), ""}};
    for (const auto& c : cases) {
        // On the map the sentence comes from the record's currentTarget, not from LevelData::mode,
        // which the level started above had set. The last row casts 5 to a target with no sentence
        // and must give an empty text.
        r->currentTarget = c.target;
        EXPECT_EQ(Counter::GetTarget(), c.sentence);
    }
}

}  // namespace
