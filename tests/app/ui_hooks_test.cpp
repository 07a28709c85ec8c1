// The runner's `tap NAME` on a level of the map: through the real pointer path, only on screen.
#include <gtest/gtest.h>

#include <vector>

#include "app/sim/ui_hooks.hpp"
#include "platform/core/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/levelmap/level_map.hpp"
#include "platform/levelmap/level_map_events.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderer.hpp"
#include "platform/render/screen.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "platform/ui/ui.hpp"

namespace {

TEST(SimTap, ReachesMapLevelsOnScreenThroughThePointer) {
    // The engine, screen, input, UI and prefs are reached through static calls, so state left by
    // an earlier test in the same process would carry into this one.
    pf::Engine::Reset();
    pf::Screen::ResetState();
    pf::Input::ResetState();
    pf::UI::ResetState();
    pf::UI::Install();
    pf::Renderer::SetBackend(nullptr);
    pf::Prefs::OpenInMemory();
    pf::Prefs::DeleteAll();
    // Stars on level 1 open level 2; level 2 gets none, so level 3 stays locked.
    pf::Prefs::SetInt("Level.001.StarsCount", 2);
    popfield::sim::InstallUiHooks();

    pf::SceneObject* camObj = pf::CreateObject("Main Camera");
    camObj->SetTag("MainCamera");
    camObj->transform().SetPosition({0, 0, -10});
    camObj->AddComponent<pf::Camera>();
    pf::LevelMapDef def;
    def.levelCount = 30;
    auto* map = pf::CreateObject("Map")->AddComponent<pf::LevelMapView>(def);
    pf::Engine::Get().Tick(1.0 / 60.0);

    std::vector<int> chosen;
    // The handler holds a reference to the local `chosen`, so the token is kept to unsubscribe
    // before that vector goes out of scope.
    const int token = pf::LevelMap::SubscribeLevelSelected(
        [&chosen](pf::Object*, const pf::LevelReachedEventArgs& e) { chosen.push_back(e.Number); });
    auto& tap = pf::sim::GetHooks().tap;
    // ASSERT, not EXPECT: every later step calls this hook.
    ASSERT_TRUE(tap);
    EXPECT_EQ(tap("Level2"), "");
    EXPECT_EQ(tap("Level3"), "");  // locked: tapped, but nothing chosen
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(tap("Level30"), "'Level30' is off the screen; scroll it into view first");
    // The map has 30 levels, so 31 has no object at all, while 30 exists but is out of view.
    EXPECT_EQ(tap("Level31"), "no active object named 'Level31'");
    // Scrolled to the top, level 30 is reachable; opened by stars on 29, it is chosen.
    pf::Prefs::SetInt("Level.029.StarsCount", 1);
    // The stars were written straight to the prefs after the map was built, so it is refreshed
    // before the tap.
    map->Refresh();
    map->ShowLevel(30);
    EXPECT_EQ(tap("Level30"), "");
    // The list still holds the 2 from the first tap. The extra parentheses keep the macro from
    // splitting its argument at the comma.
    EXPECT_EQ(chosen, (std::vector<int>{2, 30}));

    pf::LevelMap::UnsubscribeLevelSelected(token);
    pf::Engine::Reset();
    pf::Prefs::Close();
}

}  // namespace
