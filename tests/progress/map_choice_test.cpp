// The map's side of the game: choosing a level, the numbers on the map's buttons, the plain
// level button and the best-score label of "MenuPlay".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/scenes/map_scene.hpp"
#include "levels/level_data.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/transform.hpp"
#include "platform/input/input.hpp"
#include "platform/levelmap/level_map_events.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "progress/level_button.hpp"
#include "progress/map_level_number.hpp"
#include "progress/offline_leaderboard.hpp"
#include "tests/progress/record_store.hpp"

namespace popfield::test {
namespace {

// A scene with a canvas, a closed "MenuPlay" under it and a record that listens for level choices.
// Tests raise the level-selected event themselves and look at what the record stores, which goal
// it sets and whether the menu opens.
class MapChoiceTest : public RecordStoreTest {
  protected:
    // The static screen, input and UI state is reset before any object is made, and the stored
    // player is prepared before the record that starts from it.
    void SetUp() override {
        RecordStoreTest::SetUp();
        pf::Screen::ResetState();
        pf::Input::ResetState();
        pf::UI::ResetState();
        pf::UI::Install();
        pf::Renderer::SetBackend(nullptr);
        Returning(5, 5);
        canvas = pf::CreateObject("Canvas");
        canvas->AddComponent<pf::Canvas>();
        menu = pf::CreateObject("MenuPlay", &canvas->transform());
        // Starts closed, because a level chosen while this menu is open is ignored.
        menu->SetActive(false);
        record = &NewRecord();
        // Indexed by level number, so the first entry belongs to no level: level 3 has Top and
        // level 4 has Cherry.
        record->targets = {Target::Top, Target::Top, Target::Cherry, Target::Top, Target::Cherry};
        Frames();
    }
    // Input and screen state is static and would otherwise carry over into the next test.
    void TearDown() override {
        pf::Input::ResetState();
        pf::Screen::ResetState();
        RecordStoreTest::TearDown();
    }
    void Frames(int n = 1) {
        for (int i = 0; i < n; ++i) pf::Engine::Get().Tick(1.0 / 60.0);
    }
    // What the map does when an unlocked level is tapped.
    static void TapOnMap(int level) { pf::LevelMap::RaiseLevelSelected(nullptr, level); }

    pf::SceneObject* canvas = nullptr;
    pf::SceneObject* menu = nullptr;
    InitScript* record = nullptr;
};

TEST_F(MapChoiceTest, ALevelTappedIsStoredAndOpensMenuPlayWithItsGoal) {
    TapOnMap(4);
    EXPECT_EQ(CommittedInt("OpenLevel"), 4) << "stored and flushed";
    EXPECT_TRUE(menu->activeSelf());
    EXPECT_EQ(record->currentTarget, Target::Cherry);
}

TEST_F(MapChoiceTest, ASecondTapWhileMenuPlayIsOpenDoesNothing) {
    TapOnMap(4);
    // Level 3 has a different goal from level 4, so a tap wrongly accepted would show in both the
    // stored level and the goal.
    TapOnMap(3);
    EXPECT_EQ(CommittedInt("OpenLevel"), 4);
    EXPECT_EQ(record->currentTarget, Target::Cherry);
    EXPECT_TRUE(menu->activeSelf());
    // Closed again, the next tap chooses.
    menu->SetActive(false);
    TapOnMap(3);
    EXPECT_EQ(CommittedInt("OpenLevel"), 3);
    EXPECT_EQ(record->currentTarget, Target::Top);
}

TEST_F(MapChoiceTest, APressOnTheUIAboveTheMapDoesNotChooseTheLevelBelow) {
    // A HUD strip over the whole screen, pressed.
    pf::SceneObject* strip = pf::CreateObject("HudBar", &canvas->transform());
    auto* r = strip->AddComponent<pf::UIRect>();
    // Anchors at opposite corners stretch the strip over its whole parent, so the press at the
    // middle of the screen lands on it.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetPivot({0.5f, 0.5f});
    strip->AddComponent<pf::UIImage>();
    Frames();
    pf::Input::QueuePointerDown({pf::Screen::width() / 2.0f, pf::Screen::height() / 2.0f});
    // The press is only queued above; a frame has to run before the UI knows the pointer is over
    // it.
    Frames();
    ASSERT_TRUE(pf::UI::IsPointerOverUI());
    // The event is raised directly and the menu is closed, so the pointer being over the UI is
    // what must stop the choice.
    TapOnMap(2);
    EXPECT_FALSE(pf::Prefs::HasKey("OpenLevel"));
    EXPECT_FALSE(menu->activeSelf());
}

TEST_F(MapChoiceTest, ALevelBeyondTheGoalTableShowsThePlainGoal) {
    // Set to the other goal first, so that finding Top afterwards proves it was written and not
    // left over. The table has five entries, far short of level 40.
    record->currentTarget = Target::Cherry;
    TapOnMap(40);
    EXPECT_EQ(CommittedInt("OpenLevel"), 40);
    EXPECT_EQ(record->currentTarget, Target::Top);
}

// A map level as the map builds it: "Level"+N with its number and its lock.
struct MapLevel {
    pf::SceneObject* level;
    pf::SceneObject* lock;
    pf::TextMesh* text;
    MapLevelNumber* number;
};
// Builds the objects the number component works with: its own text, a parent whose name carries
// the number, and a sibling "Lock" that is active while the level is locked. The text starts as
// "?" to show that it gets replaced, and the height of 0.02 lets a test see that only the sideways
// position changes.
MapLevel MakeMapLevel(int n, bool locked) {
    MapLevel m{};
    m.level = pf::CreateObject("Level" + std::to_string(n));
    m.lock = pf::CreateObject("Lock", &m.level->transform());
    m.lock->SetActive(locked);
    pf::SceneObject* num = pf::CreateObject("Number", &m.level->transform());
    num->transform().SetLocalPosition({0, 0.02f, 0});
    m.text = num->AddComponent<pf::TextMesh>();
    m.text->text = "?";
    m.number = num->AddComponent<MapLevelNumber>();
    return m;
}

TEST_F(MapChoiceTest, MapNumbersComeFromTheNameAndSitCentredByEye) {
    struct Case {
        int level;
        // One digit stays in place and longer numbers move left by 0.1, three digits no further
        // than two. The narrow 1 and 11 sit 0.05 further right than that: 0 becomes 0.05 and -0.1
        // becomes -0.05.
        float dx;
    } cases[] = {{1, 0.05f}, {7, 0}, {10, -0.1f}, {11, -0.05f}, {12, -0.1f}, {105, -0.1f}};
    for (const Case& c : cases) {
        MapLevel m = MakeMapLevel(c.level, false);
        Frames();
        SCOPED_TRACE(c.level);
        EXPECT_EQ(m.text->text, std::to_string(c.level));
        EXPECT_EQ(m.text->sortingOrder, 3) << "above the button";
        // The local x starts at 0, so its value after the frame is the shift itself.
        EXPECT_NEAR(m.number->transform().localPosition().x, c.dx, 1e-5);
        EXPECT_NEAR(m.number->transform().localPosition().y, 0.02f, 1e-5);
    }
    EXPECT_EQ(MapLevelNumber::NumberFromName("Level12"), 12);
    // A repeated prefix still gives the number, and a name without one gives 0.
    EXPECT_EQ(MapLevelNumber::NumberFromName("LevelLevel3"), 3);
    EXPECT_EQ(MapLevelNumber::NumberFromName("Level"), 0);
    EXPECT_EQ(MapLevelNumber::NumberFromName("Levelx"), 0);
}

TEST_F(MapChoiceTest, ALockedNumberTakesTheLockedColourWhileItsLockShows) {
    MapLevel m = MakeMapLevel(5, true);
    // Read before the first frame, while the text still has its own colour.
    const pf::Color open = m.text->color;
    Frames();
    EXPECT_EQ(m.text->color.r, m.number->lockedColor.r);
    EXPECT_EQ(m.text->color.b, m.number->lockedColor.b);
    // Unlocking later must bring the first colour back, so the lock is looked at again after the
    // first frame.
    m.lock->SetActive(false);
    Frames();
    EXPECT_EQ(m.text->color.r, open.r);
    EXPECT_EQ(m.text->color.b, open.b);
}

TEST_F(MapChoiceTest, BestScoreLabelShowsTheChosenLevelsScoreWhileShown) {
    pf::SceneObject* slot = pf::CreateObject("Slot", &menu->transform());
    pf::SceneObject* score = pf::CreateObject("Score", &slot->transform());
    auto* text = score->AddComponent<pf::UIText>();
    // Added while the menu is closed. The tap opens the menu, and the label must be right at once,
    // as no frame runs before the check.
    menu->AddComponent<Offlineleadboard>();
    pf::Prefs::SetInt("Score4", 2150);
    TapOnMap(4);
    EXPECT_EQ(text->text, "2150");
    // Closing clears the label, and it also lets the next tap count, since taps are ignored while
    // the menu is open.
    menu->SetActive(false);
    EXPECT_EQ(text->text, "");
    TapOnMap(6);  // nothing stored for it
    EXPECT_EQ(text->text, "0");
}

TEST_F(MapChoiceTest, PlainLevelButtonUnlocksAfterABestScoreAndShowsItsStars) {
    // The stars start hidden and the label starts as "-", so a change to either comes from the
    // button. The fields are filled in after the component is added, so it can use them only from
    // the following frame on.
    auto makeButton = [](int n) {
        pf::SceneObject* b = pf::CreateObject("Button" + std::to_string(n));
        pf::SceneObject* lock = pf::CreateObject("LockImage", &b->transform());
        pf::SceneObject* label = pf::CreateObject("Label", &b->transform());
        for (int i = 1; i <= 3; ++i)
            pf::CreateObject("Star" + std::to_string(i), &b->transform())->SetActive(false);
        auto* lv = b->AddComponent<Level>();
        lv->number = n;
        lv->lockimage = lock;
        lv->label = label->AddComponent<pf::UIText>();
        lv->label->text = "-";
        return lv;
    };
    // A best score on level 2 unlocks level 3. Level 3 itself has two stars but no score, so level
    // 4 stays locked: stars alone do not unlock the next level.
    pf::Prefs::SetInt("Score2", 900);
    pf::Prefs::SetInt(InitScriptName::StarsKey(3), 2);
    Level* three = makeButton(3);
    Level* four = makeButton(4);
    Frames();
    EXPECT_FALSE(three->lockimage->activeSelf());
    EXPECT_EQ(three->label->text, "3");
    EXPECT_TRUE(three->transform().Find("Star1")->sceneObject().activeSelf());
    EXPECT_TRUE(three->transform().Find("Star2")->sceneObject().activeSelf());
    EXPECT_FALSE(three->transform().Find("Star3")->sceneObject().activeSelf());
    EXPECT_TRUE(four->lockimage->activeSelf()) << "level 3 has no best score";
    EXPECT_EQ(four->label->text, "-");
    EXPECT_FALSE(four->transform().Find("Star1")->sceneObject().activeSelf());
    // Pressed, it chooses its level as a tap on the map would.
    three->StartLevel();
    EXPECT_EQ(CommittedInt("OpenLevel"), 3);
    EXPECT_TRUE(menu->activeSelf());
}

}  // namespace
}  // namespace popfield::test

namespace popfield::test {
namespace {

// The map counts the level files it finds and reads each one's mode for its goal.
TEST_F(RecordStoreTest, MapHasOneLevelPerFileWithTheGoalOfItsMode) {
    const std::string root = dir + "/content", levels = dir + "/levels";
    std::filesystem::create_directories(root + "/Levels");
    std::filesystem::create_directories(levels);
    auto write = [](const std::string& path, const std::string& gm) {
        std::ofstream(path) << "<map><properties><property name=\"GM\" type=\"int\" value=\"" + gm +
                                   "\"/></properties></map>";
    };
    write(root + "/Levels/1.tmx", "0");
    write(root + "/Levels/2.tmx", "0");
    write(levels + "/2.tmx", "1");  // the levels folder comes first
    write(levels + "/3.tmx", "2");
    write(levels + "/7.tmx", "1");  // after a gap: not on the map
    std::ofstream(root + "/Levels/4.tmx") << "not a level";
    // A Rounded level past the size bound is not read for its goal: starting it reports it.
    write(levels + "/5.tmx", "1");
    std::ofstream(levels + "/5.tmx", std::ios::app) << std::string(kMaxLevelFileBytes, ' ');
    pf::Resources::SetRoot(root);
    pf::Resources::SetLevelsDir(levels);
    EXPECT_EQ(content::CountLevelFiles(), 5);
    EXPECT_EQ(content::LevelTargets(5),
              (std::vector<Target>{Target::Top, Target::Top, Target::Cherry, Target::Top,
                                   Target::Top, Target::Top}));
    pf::Resources::SetLevelsDir("");
    EXPECT_EQ(content::CountLevelFiles(), 2);
    pf::Resources::SetRoot("content");
}

}  // namespace
}  // namespace popfield::test
