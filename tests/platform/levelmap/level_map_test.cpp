// The level map: locks and stars from the store, taps and drags, the glide, the ends, the level
// in view at opening, the marker, and a rendered picture of it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/input/input.hpp"
#include "platform/levelmap/level_map.hpp"
#include "platform/levelmap/level_map_events.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"

#include "tests/platform/levelmap/map_art.hpp"
#include "tests/platform/log_capture.hpp"
#include "tests/platform/render/pixels.hpp"
#include "tests/platform/ui/ui_fixture.hpp"

namespace pf::test {
namespace {

class LevelMapTest : public UITest {
  protected:
    void SetUp() override {
        UITest::SetUp();
        Prefs::OpenInMemory();
        Prefs::DeleteAll();
        token_ = LevelMap::SubscribeLevelSelected(
            [this](Object* sender, const LevelReachedEventArgs& e) {
                selected.push_back(e.Number);
                senders.push_back(sender);
            });
    }
    void TearDown() override {
        LevelMap::UnsubscribeLevelSelected(token_);
        UITest::TearDown();
        Prefs::Close();
    }
    static void StoreStars(const std::map<int, int>& stars) {
        for (auto [level, s] : stars) Prefs::SetInt(LevelMapView::StarsKey(level), s);
    }
    // Plain art: each part its own colour, so a picture can be read back.
    static LevelMapDef PlainDef(int levels) {
        LevelMapDef d;
        d.levelCount = levels;
        d.button = Sprite::Create(Solid(64, 64, Color::green(), 64), "button");
        d.lockedButton = Sprite::Create(Solid(64, 64, {0.5f, 0.5f, 0.5f, 1}, 64), "locked");
        d.star = Sprite::Create(Solid(16, 16, Color::yellow(), 16), "star");
        d.emptyStar = Sprite::Create(Solid(16, 16, {0.2f, 0.2f, 0.2f, 1}, 16), "emptyStar");
        d.marker = Sprite::Create(Solid(16, 16, Color::red(), 16), "marker");
        return d;
    }
    Camera* MakeCamera() {
        SceneObject* o = CreateObject("Main Camera");
        o->SetTag("MainCamera");
        o->transform().SetPosition({0, 0, -10});
        return o->AddComponent<Camera>();
    }
    // A camera and a map, one frame run so the map has opened.
    LevelMapView* MakeMap(LevelMapDef d) {
        cam = MakeCamera();
        map = CreateObject("Map")->AddComponent<LevelMapView>(std::move(d));
        Frames();
        return map;
    }
    Vector2 ScreenOf(Vector3 world) const {
        Vector3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vector2 ScreenOfLevel(int n) const { return ScreenOf(map->LevelPosition(n)); }
    void MoveTo(Vector2 p) {
        Input::QueuePointerMove(p);
        Frames();
    }
    // Drags from `from` by dy screen pixels in `steps` frames and lets go where it ended.
    void Drag(Vector2 from, float dy, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) MoveTo({from.x, from.y + dy * i / steps});
        Release({from.x, from.y + dy});
    }
    float Ppu() const { return cam->PixelsPerUnit(Screen::width(), Screen::height()); }

    Camera* cam = nullptr;
    LevelMapView* map = nullptr;
    std::vector<int> selected;
    std::vector<Object*> senders;

  private:
    int token_ = 0;
};

TEST_F(LevelMapTest, StarsKeyHasAtLeastThreeDigits) {
    const struct {
        int level;
        const char* key;
    } cases[] = {
        {1, "Level.001.StarsCount"},     {7, "Level.007.StarsCount"},
        {42, "Level.042.StarsCount"},    {999, "Level.999.StarsCount"},
        {1000, "Level.1000.StarsCount"}, {12345, "Level.12345.StarsCount"},
    };
    for (const auto& c : cases) EXPECT_EQ(LevelMapView::StarsKey(c.level), c.key) << c.level;
    // The map reads exactly that key.
    Prefs::SetInt("Level.004.StarsCount", 2);
    Prefs::SetInt("Level.4.StarsCount", 3);
    EXPECT_EQ(LevelMapView::StoredStars(4), 2);
}

TEST_F(LevelMapTest, LocksFollowTheStoredStarsOfThePreviousLevel) {
    const struct {
        const char* what;
        std::map<int, int> stored;
        std::vector<bool> locked;  // levels 1..6
        int furthest;
    } cases[] = {
        {"a new player", {}, {false, true, true, true, true, true}, 1},
        {"level 1 won once", {{1, 1}}, {false, false, true, true, true, true}, 2},
        {"three won", {{1, 3}, {2, 2}, {3, 1}}, {false, false, false, false, true, true}, 4},
        // Only the level before counts: a gap leaves its follower locked, not the rest.
        {"a gap at 3",
         {{1, 1}, {2, 1}, {3, 0}, {4, 2}},
         {false, false, false, true, false, true},
         5},
        {"level 1 never locks", {{1, 0}, {2, 3}}, {false, true, false, true, true, true}, 3},
        {"every level won",
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}},
         {false, false, false, false, false, false},
         6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Prefs::DeleteAll();
        StoreStars(c.stored);
        MakeMap(PlainDef(6));
        for (int n = 1; n <= 6; ++n) {
            const bool want = c.locked[static_cast<size_t>(n - 1)];
            EXPECT_EQ(map->IsLocked(n), want) << "level " << n;
            EXPECT_EQ(LevelMapView::LockedInStore(n), want) << "level " << n;
            SceneObject* lv = map->LevelObject(n);
            ASSERT_NE(lv, nullptr);
            EXPECT_EQ(lv->name(), "Level" + std::to_string(n));
            Transform* lock = lv->transform().Find("Lock");
            ASSERT_NE(lock, nullptr);
            EXPECT_EQ(lock->sceneObject().activeSelf(), want) << "Lock of level " << n;
            EXPECT_EQ(lv->GetComponent<SpriteRenderer>()->sprite->name(),
                      want ? "locked" : "button");
        }
        EXPECT_EQ(map->furthestUnlocked(), c.furthest);
        const auto states = map->states();
        ASSERT_EQ(states.size(), 6u);
        for (const auto& s : states) EXPECT_EQ(s.locked, map->IsLocked(s.number));
    }
}

TEST_F(LevelMapTest, StarsUnderEachLevelShowTheStoredCount) {
    // Level 5 has stars but is locked (level 4 has none): a locked level shows no stars.
    StoreStars({{1, 3}, {2, 1}, {3, 2}, {4, 0}, {5, 2}});
    MakeMap(PlainDef(5));
    const int want[] = {3, 1, 2, 0, 2};
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(map->Stars(n), want[n - 1]);
        SceneObject* lv = map->LevelObject(n);
        for (int i = 1; i <= 3; ++i) {
            Transform* st = lv->transform().Find("Star" + std::to_string(i));
            ASSERT_NE(st, nullptr);
            if (map->IsLocked(n)) {
                EXPECT_FALSE(st->sceneObject().activeSelf()) << "star " << i;
                continue;
            }
            EXPECT_TRUE(st->sceneObject().activeSelf()) << "star " << i;
            EXPECT_EQ(st->sceneObject().GetComponent<SpriteRenderer>()->sprite->name(),
                      i <= want[n - 1] ? "star" : "emptyStar")
                << "star " << i;
        }
    }
    EXPECT_TRUE(map->IsLocked(5));
    // Without empty-star art only the earned stars show.
    Engine::Reset();
    Prefs::DeleteAll();
    StoreStars({{1, 2}});
    LevelMapDef d = PlainDef(2);
    d.emptyStar = nullptr;
    MakeMap(d);
    auto shown = [this](int n) {
        int k = 0;
        for (int i = 1; i <= 3; ++i)
            k += map->LevelObject(n)
                     ->transform()
                     .Find("Star" + std::to_string(i))
                     ->sceneObject()
                     .activeSelf();
        return k;
    };
    EXPECT_EQ(shown(1), 2);
    EXPECT_EQ(shown(2), 0);  // open, nothing earned yet
}

TEST_F(LevelMapTest, StoredStarsOutOfRangeAreClampedWithALogLine) {
    LogCapture log;
    StoreStars({{1, 7}, {2, -2}});
    MakeMap(PlainDef(3));
    EXPECT_EQ(map->Stars(1), 3);
    EXPECT_EQ(map->Stars(2), 0);
    EXPECT_TRUE(map->IsLocked(3));
    EXPECT_TRUE(log.Has("levelmap: Level.001.StarsCount holds 7; shown as 3"));
    EXPECT_TRUE(log.Has("levelmap: Level.002.StarsCount holds -2; shown as 0"));
}

TEST_F(LevelMapTest, RefreshReadsTheStoreAgain) {
    MakeMap(PlainDef(3));
    EXPECT_TRUE(map->IsLocked(2));
    StoreStars({{1, 2}});
    map->Refresh();
    EXPECT_FALSE(map->IsLocked(2));
    EXPECT_EQ(map->Stars(1), 2);
    EXPECT_FALSE(map->LevelObject(2)->transform().Find("Lock")->sceneObject().activeSelf());
    EXPECT_EQ(map->furthestUnlocked(), 2);
}

TEST_F(LevelMapTest, TapOnAnUnlockedLevelSelectsItOnceALockedOneNever) {
    StoreStars({{1, 1}});
    MakeMap(PlainDef(4));
    Tap(ScreenOfLevel(2));
    ASSERT_EQ(selected, std::vector<int>{2});
    EXPECT_EQ(senders[0], map->LevelObject(2));
    Frames(30);  // nothing more comes of it later
    EXPECT_EQ(selected.size(), 1u);
    Tap(ScreenOfLevel(3));  // locked
    Tap(ScreenOfLevel(4));  // locked
    EXPECT_EQ(selected.size(), 1u);
    // Between two levels is no level.
    Tap(ScreenOf((map->LevelPosition(1) + map->LevelPosition(2)) * 0.5f));
    EXPECT_EQ(selected.size(), 1u);
    Tap(ScreenOfLevel(1));
    EXPECT_EQ(selected, (std::vector<int>{2, 1}));
    // Pressed on one level and released on another: no tap on either.
    Press(ScreenOfLevel(1));
    Release(ScreenOfLevel(1) + Vector2{0, 5});
    EXPECT_EQ(selected.size(), 3u);  // a small wobble is still a tap
}

TEST_F(LevelMapTest, TouchTargetsAreAtLeast96PixelsOnTheReferenceScreen) {
    MakeMap(PlainDef(2));
    const float ppu = cam->PixelsPerUnit(720, 1280);
    EXPECT_GE(map->def().touchSize * ppu, 96.0f);
    EXPECT_GE(map->def().buttonSize * ppu, 96.0f);
    // A press 47 px from the centre in any direction still reaches the level.
    const Vector2 c = ScreenOfLevel(1);
    const Vector2 offsets[] = {{47, 0}, {-47, 0}, {0, 47}, {0, -47}, {33, 33}};
    for (Vector2 o : offsets) Tap(c + o);
    EXPECT_EQ(selected, std::vector<int>(5, 1));
}

TEST_F(LevelMapTest, ADragScrollsTheMapAndNeverSelects) {
    StoreStars({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}});
    MakeMap(PlainDef(20));
    const float start = map->scroll();
    // Ending on another level, held still before letting go so nothing glides afterwards.
    const Vector2 from = ScreenOfLevel(2);
    Press(from);
    for (int i = 1; i <= 20; ++i) MoveTo({from.x, from.y - 10.0f * i});
    Frames(20);
    EXPECT_TRUE(map->dragging());
    Release({from.x, from.y - 200});
    Frames(60);
    EXPECT_TRUE(selected.empty());
    // The finger moved the map down 200 px, so the view went up as far, less the slop.
    const float moved = map->scroll() - start;
    EXPECT_GT(moved, 150 / Ppu());
    EXPECT_LE(moved, 200 / Ppu() + 0.01f);
    // A drag back and forth that ends where it began is still a drag.
    Press(ScreenOfLevel(5));
    MoveTo(ScreenOfLevel(5) + Vector2{0, 80});
    MoveTo(ScreenOfLevel(5));
    Release(ScreenOfLevel(5));
    EXPECT_TRUE(selected.empty());
}

TEST_F(LevelMapTest, AFlingGlidesOnAfterTheReleaseThenStops) {
    MakeMap(PlainDef(60));
    // Fast: the finger goes up 300 px in five frames, so the view goes down... from the top.
    map->ScrollTo(map->maxScroll());
    Frames();
    const Vector2 from = ScreenOfLevel(50);
    Drag(from, 300, 5);
    const float atRelease = map->scroll();
    EXPECT_LT(map->glideSpeed(), -5.0f);  // moving down the map
    EXPECT_FALSE(map->dragging());
    Frames(10);
    const float after10 = map->scroll();
    EXPECT_LT(after10, atRelease - 0.5f);
    // Slowing: the next ten frames cover less than the first ten.
    Frames(10);
    EXPECT_LT(after10 - map->scroll(), atRelease - after10);
    Frames(300);
    EXPECT_EQ(map->glideSpeed(), 0.0f);
    const float rest = map->scroll();
    Frames(30);
    EXPECT_EQ(map->scroll(), rest);
    EXPECT_GT(rest, map->minScroll());  // stopped by friction, not by the end
    EXPECT_TRUE(selected.empty());
}

TEST_F(LevelMapTest, APressCatchesAGlidingMapWithoutSelecting) {
    MakeMap(PlainDef(60));
    map->ScrollTo(map->maxScroll());
    Frames();
    Drag(ScreenOfLevel(50), 300, 5);
    ASSERT_LT(map->glideSpeed(), -5.0f);
    const Vector2 c = ScreenOfLevel(45);
    Tap(c);
    EXPECT_EQ(map->glideSpeed(), 0.0f);
    EXPECT_TRUE(selected.empty());
}

TEST_F(LevelMapTest, TheViewStaysWithinTheMapsEnds) {
    MakeMap(PlainDef(30));
    const Rect b = map->bounds();
    // Far past the bottom.
    Drag(ScreenOfLevel(2), 2000, 20);
    Frames(120);
    EXPECT_FLOAT_EQ(map->scroll(), map->minScroll());
    EXPECT_NEAR(cam->ViewRect().yMin(), b.yMin(), 1e-3f);
    // Flung hard toward the top: it stops there, not beyond, and the glide ends.
    map->ScrollTo(map->maxScroll() - 1);
    Frames();
    Drag(ScreenOfLevel(25), -600, 3);
    Frames(5);
    EXPECT_FLOAT_EQ(map->scroll(), map->maxScroll());
    EXPECT_NEAR(cam->ViewRect().yMax(), b.yMax(), 1e-3f);
    EXPECT_EQ(map->glideSpeed(), 0.0f);
    // ScrollTo is clamped as well.
    map->ScrollTo(-1000);
    EXPECT_FLOAT_EQ(map->scroll(), map->minScroll());
    // A map shorter than the view sits still in the middle.
    Engine::Reset();
    MakeMap(PlainDef(2));
    EXPECT_FLOAT_EQ(map->minScroll(), map->maxScroll());
    Drag(ScreenOfLevel(1), -300, 5);
    Frames(60);
    EXPECT_FLOAT_EQ(map->scroll(), map->minScroll());
}

TEST_F(LevelMapTest, TheWheelScrollsWithAGlide) {
    MakeMap(PlainDef(40));
    map->ScrollTo(20);
    Frames();
    const float start = map->scroll();
    Input::QueueWheel(1);  // away from the user: the view goes up the map
    Frames();
    const float first = map->scroll();
    EXPECT_GT(first, start);
    Frames(240);
    EXPECT_EQ(map->glideSpeed(), 0.0f);
    EXPECT_NEAR(map->scroll() - start, map->def().wheelStep, 0.1f);
    // Two notches down go twice as far the other way.
    const float mid = map->scroll();
    Input::QueueWheel(-2);
    Frames(240);
    EXPECT_NEAR(mid - map->scroll(), 2 * map->def().wheelStep, 0.15f);
    // At an end the wheel does nothing more.
    map->ScrollTo(map->minScroll());
    Input::QueueWheel(-3);
    Frames(60);
    EXPECT_FLOAT_EQ(map->scroll(), map->minScroll());
    EXPECT_TRUE(selected.empty());
}

TEST_F(LevelMapTest, OpensWithTheGivenLevelInView) {
    const struct {
        int focus;
        int inView;
        const char* where;  // "middle", "bottom", "top"
    } cases[] = {
        {15, 15, "middle"}, {1, 1, "bottom"}, {2, 2, "bottom"},
        {30, 30, "top"},    {99, 30, "top"},  {0, 1, "bottom"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("focus " + std::to_string(c.focus));
        Engine::Reset();
        LevelMapDef d = PlainDef(30);
        d.focusLevel = c.focus;
        MakeMap(d);
        const Rect view = cam->ViewRect();
        const Vector3 p = map->LevelPosition(c.inView);
        // The whole button, its stars and its tap circle are on screen.
        EXPECT_GT(p.y - 1.0f, view.yMin());
        EXPECT_LT(p.y + 1.0f, view.yMax());
        const std::string where = c.where;
        const float want = where == "middle"   ? p.y
                           : where == "bottom" ? map->minScroll()
                                               : map->maxScroll();
        EXPECT_NEAR(map->scroll(), want, 1e-3f) << where;
        // And it can be tapped right away.
        StoreStars({});
        selected.clear();
        Tap(ScreenOfLevel(c.inView));
        EXPECT_EQ(selected.size(), c.inView == 1 ? 1u : 0u);  // only level 1 is open
    }
}

TEST_F(LevelMapTest, TheMarkerSitsOnTheFurthestUnlockedLevel) {
    const struct {
        std::map<int, int> stored;
        int furthest;
    } cases[] = {
        {{}, 1},
        {{{1, 2}, {2, 1}, {3, 3}}, 4},
        {{{1, 2}, {2, 0}, {5, 1}}, 6},  // level 6 opened by level 5, past a locked 3
        {{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}, 8},  // the last level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("furthest " + std::to_string(c.furthest));
        Engine::Reset();
        Prefs::DeleteAll();
        StoreStars(c.stored);
        MakeMap(PlainDef(8));
        EXPECT_EQ(map->furthestUnlocked(), c.furthest);
        SceneObject* m = map->markerObject();
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->name(), "Marker");
        EXPECT_TRUE(m->activeInHierarchy());
        const Vector3 lv = map->LevelPosition(c.furthest);
        const Vector3 at = m->transform().position();
        EXPECT_NEAR(at.x, lv.x, 1e-4f);
        // Above the button, bobbing a little.
        EXPECT_NEAR(at.y - lv.y, map->def().markerOffsetY, map->def().markerBob + 1e-4f);
        EXPECT_GT(at.y, lv.y + 0.5f);
    }
}

TEST_F(LevelMapTest, PressesOnTheScreenOverlayAreNotTheMaps) {
    MakeMap(PlainDef(20));
    // A panel over the lower half of the screen, over level 1.
    SceneObject* canvasObj = CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();
    SceneObject* panel = CreateObject("Panel", &canvasObj->transform());
    auto* r = panel->AddComponent<UIRect>();
    r->Set({0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    panel->AddComponent<UIImage>();
    Frames();
    ASSERT_LT(ScreenOfLevel(1).y, 640.0f);
    const float start = map->scroll();
    Tap(ScreenOfLevel(1));
    Drag(ScreenOfLevel(1), -300, 5);
    // Nor does the wheel turn the map under the panel.
    MoveTo({360, 200});
    Input::QueueWheel(2);
    Frames(60);
    EXPECT_TRUE(selected.empty());
    EXPECT_FLOAT_EQ(map->scroll(), start);
    // Beside the panel both work.
    MoveTo({360, 1000});
    Input::QueueWheel(2);
    Frames(60);
    EXPECT_GT(map->scroll(), start + 1);
    map->ScrollTo(start);
    panel->SetActive(false);
    Tap(ScreenOfLevel(1));
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(LevelMapTest, EachLevelHasItsNumberTextAndTheCallerCanDecorateIt) {
    struct Tagged : Component {};
    std::vector<int> seen;
    LevelMapDef d = PlainDef(12);
    d.onLevelCreated = [&seen](SceneObject& level, int n) {
        seen.push_back(n);
        Transform* num = level.transform().Find("Number");
        ASSERT_NE(num, nullptr);
        num->sceneObject().AddComponent<Tagged>();
    };
    MakeMap(d);
    ASSERT_EQ(seen.size(), 12u);
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(seen[static_cast<size_t>(n - 1)], n);
        SceneObject& num = map->LevelObject(n)->transform().Find("Number")->sceneObject();
        auto* text = num.GetComponent<TextMesh>();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text, std::to_string(n));
        EXPECT_NE(num.GetComponent<Tagged>(), nullptr);
        // The number draws over the button, the way the game's own component orders it.
        EXPECT_GT(text->sortingOrder,
                  map->LevelObject(n)->GetComponent<SpriteRenderer>()->sortingOrder);
        EXPECT_EQ(text->sortingOrder, 3);
    }
    // The level objects are found by name, as the headless runner's `tap` finds them.
    EXPECT_EQ(Find("Level12"), map->LevelObject(12));
    EXPECT_EQ(map->LevelObject(0), nullptr);
    EXPECT_EQ(map->LevelObject(13), nullptr);
}

TEST_F(LevelMapTest, TheMapMayBePlacedAnywhere) {
    cam = MakeCamera();
    SceneObject* o = CreateObject("Map");
    o->transform().SetPosition({1, 50, 0});
    map = o->AddComponent<LevelMapView>(PlainDef(10));
    Frames();
    EXPECT_NEAR(map->LevelPosition(1).y, 50, 1e-4f);
    EXPECT_NEAR(map->LevelPosition(1).x, 1, 1e-4f);
    EXPECT_NEAR(map->bounds().yMin(), 50 - map->def().marginBottom, 1e-4f);
    EXPECT_FLOAT_EQ(map->scroll(), map->minScroll());
    Tap(ScreenOfLevel(1));
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(LevelMapTest, BadDefinitionsAreToldAndNeverCrash) {
    LogCapture log;
    LevelMapDef d = PlainDef(0);
    d.levelSpacing = -1;
    MakeMap(d);
    EXPECT_EQ(map->levelCount(), 0);
    EXPECT_TRUE(
        log.Has("levelmap: levelCount is 0; the map needs at least one level and shows none"));
    EXPECT_TRUE(log.Has("levelmap: levelSpacing must be above 0; 1.7 is used"));
    Tap({360, 640});
    Input::QueueWheel(2);
    Frames(10);
    EXPECT_TRUE(selected.empty());
    // No art at all and no camera: the levels still exist, and the missing camera is told once.
    Engine::Reset();
    LogCapture log2;
    LevelMapDef bare;
    bare.levelCount = 3;
    map = CreateObject("Map")->AddComponent<LevelMapView>(bare);
    Frames(5);
    EXPECT_NE(Find("Level3"), nullptr);
    int told = 0;
    for (const auto& l : log2.lines)
        told += l.find("levelmap: there is no camera to scroll the map with") != std::string::npos;
    EXPECT_EQ(told, 1);
}

// Draws a map with painted art; the picture goes to $POPFIELD_LEVELMAP_PNG when set, to look at.
TEST_F(LevelMapTest, RendersAReadableMap) {
    StoreStars({{1, 3}, {2, 2}, {3, 1}, {4, 3}, {5, 0}});
    LevelMapDef d;
    d.levelCount = 40;
    d.focusLevel = 4;
    d.background = Sprite::Create(Meadow(240, 480), "meadow");
    d.button = Sprite::Create(Disc(128, {0.2f, 0.55f, 0.95f, 1}, {0.05f, 0.2f, 0.5f, 1}), "button");
    d.lockedButton =
        Sprite::Create(Disc(128, {0.55f, 0.55f, 0.6f, 1}, {0.3f, 0.3f, 0.35f, 1}), "locked");
    d.lockIcon = Sprite::Create(Padlock(64), "lock");
    d.star = Sprite::Create(StarShape(64, {1, 0.85f, 0.1f, 1}, {0.6f, 0.4f, 0, 1}), "star");
    d.emptyStar =
        Sprite::Create(StarShape(64, {0.3f, 0.3f, 0.35f, 1}, {0.15f, 0.15f, 0.2f, 1}), "emptyStar");
    d.marker = Sprite::Create(Pin(64, {0.9f, 0.2f, 0.25f, 1}), "marker");
    d.pathDot = Sprite::Create(Disc(32, {0.95f, 0.9f, 0.7f, 1}, {0.8f, 0.7f, 0.5f, 1}), "dot");
    MakeMap(d);
    cam->backgroundColor = Color::black();
    Image img;
    ASSERT_TRUE(Renderer::RenderToImage(img, 720, 1280));
    if (const char* out = std::getenv("POPFIELD_LEVELMAP_PNG")) {
        EXPECT_TRUE(Renderer::RenderToPng(out, 720, 1280));
        // And the end of the map, where it stops.
        map->ShowLevel(40);
        Frames();
        EXPECT_TRUE(Renderer::RenderToPng(std::string(out) + ".end.png", 720, 1280));
        map->ShowLevel(4);
        Frames();
    }

    auto pixel = [&](Vector3 world) {
        Vector2 s = ScreenOf(world);
        return At(img, static_cast<int>(s.x), 1279 - static_cast<int>(s.y));
    };
    // The background covers the whole view: no black shows.
    for (int y = 0; y < 1280; y += 160)
        for (int x = 0; x < 720; x += 120)
            EXPECT_FALSE(Near(At(img, x, y), Color::black(), 0.05f)) << x << "," << y;
    // An open level is blue at its rim, a locked one grey.
    const Vector3 rim{0.5f, 0, 0};
    EXPECT_GT(pixel(map->LevelPosition(4) + rim).b, pixel(map->LevelPosition(4) + rim).r + 0.2f);
    const Color grey = pixel(map->LevelPosition(7) + rim);
    EXPECT_NEAR(grey.r, grey.b, 0.1f);
    // Level 1's three stars are gold; level 5 (open, no stars) shows empty ones.
    const Vector3 star{0, map->def().starsOffsetY, 0};
    const Color gold = pixel(map->LevelPosition(4) + star);
    EXPECT_GT(gold.r, 0.8f);
    EXPECT_LT(gold.b, 0.4f);
    EXPECT_LT(pixel(map->LevelPosition(5) + star).r, 0.45f);
    // The number is drawn: white ink near the centre of level 4's button.
    bool ink = false;
    const Vector2 c = ScreenOfLevel(4);
    for (int dy = -20; dy <= 20 && !ink; ++dy)
        for (int dx = -20; dx <= 20 && !ink; ++dx) {
            Color p = At(img, static_cast<int>(c.x) + dx, 1279 - static_cast<int>(c.y) + dy);
            ink = p.r > 0.9f && p.g > 0.9f && p.b > 0.9f;
        }
    EXPECT_TRUE(ink);
}

}  // namespace
}  // namespace pf::test
