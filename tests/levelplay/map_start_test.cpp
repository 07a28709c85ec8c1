// A map scene that lacks an object its code finds by name is refused when it starts, by name:
// it opens no level, instead of a choice that leads nowhere.
#include <string>

#include "content/scenes/map_scene.hpp"
#include "platform/core/scene.hpp"
#include "platform/levelmap/level_map_events.hpp"
#include "platform/prefs/prefs.hpp"
#include "progress/map_scene_contract.hpp"
#include "tests/levelplay/game_fixture.hpp"

namespace popfield::test {

TEST_F(GameTest, MapSceneLackingAnObjectIsRefusedByName) {
    Options o;
    std::string error;
    ASSERT_TRUE(StartGame(o, true, &error)) << error;
    ASSERT_TRUE(pf::SceneManager::LoadSceneNow("map"));
    EXPECT_EQ(map_contract::MissingInMapScene(), "");
    // The whole map takes a choice.
    pf::LevelMap::RaiseLevelSelected(nullptr, 2);
    EXPECT_EQ(pf::Prefs::GetInt("OpenLevel", 0), 2);
    EXPECT_TRUE(map_contract::At("Canvas/MenuPlay")->activeSelf());

    for (const char* path : map_contract::kMapScene) {
        SCOPED_TRACE(path);
        logs.clear();
        pf::Prefs::SetInt("OpenLevel", 1);
        pf::SceneManager::Register("map", [path] {
            content::BuildMapScene();
            pf::SceneObject* gone = map_contract::At(path);
            ASSERT_NE(gone, nullptr);
            gone->SetName("taken away");
        });
        ASSERT_TRUE(pf::SceneManager::LoadSceneNow("map"));
        const std::string want = std::string("map: the scene lacks \"") + path + "\";";
        bool logged = false;
        for (const std::string& l : logs) logged |= l.rfind(want, 0) == 0;
        EXPECT_TRUE(logged) << "no refusal naming " << path;
        pf::LevelMap::RaiseLevelSelected(nullptr, 3);
        EXPECT_EQ(pf::Prefs::GetInt("OpenLevel", 0), 1);
    }
    content::RegisterMapScene();
}

}  // namespace popfield::test
