// The table of popups: every popup the scenes build has its behaviour, and a popup name the table
// lacks fails a check that names it instead of opening a popup that does nothing.
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/popups_content.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/canvas.hpp"
#include "tests/platform/log_capture.hpp"
#include "ui/animation_manager.hpp"
#include "ui/popup_behaviour.hpp"

namespace popfield::test {

namespace {
void BuildBothCanvases() {
    for (auto build : {content::BuildMapPopups, content::BuildGamePopups}) {
        pf::SceneObject* canvas = pf::CreateObject("Canvas");
        canvas->AddComponent<pf::Canvas>();
        build(*canvas);
    }
}
}  // namespace

TEST(PopupTable, EveryPopupOfTheMapAndTheGameHasItsRowsBehaviour) {
    pf::Engine::Reset();
    pf::Prefs::OpenInMemory();
    pf::test::LogCapture log;
    pf::SceneManager::Register("popups", BuildBothCanvases);
    ASSERT_TRUE(pf::SceneManager::LoadSceneNow("popups"));
    EXPECT_FALSE(log.Has("check"));
    int managed = 0;
    for (pf::Canvas* canvas : pf::FindObjectsOfType<pf::Canvas>()) {
        if (canvas->sceneObject().name() != "Canvas") continue;  // not the settings button's
        for (pf::Transform* t : canvas->transform().children()) {
            const std::string& name = t->sceneObject().name();
            SCOPED_TRACE(name);
            const PopupBehaviour* row = FindPopupBehaviour(name);
            EXPECT_NE(row, nullptr);
            if (auto* m = t->sceneObject().GetComponent<AnimationManager>()) {
                EXPECT_EQ(m->behaviour, row);
                ++managed;
            }
        }
    }
    EXPECT_GT(managed, 0);
    pf::Engine::Reset();
    pf::Prefs::Close();
}

TEST(PopupTable, ANameTheTableLacksFailsACheckNamingIt) {
    // The rows that do something of their own are found by their exact names only.
    EXPECT_NE(FindPopupBehaviour("MenuComplete")->finished, nullptr);
    EXPECT_NE(FindPopupBehaviour("MenuPreGameOver")->play, nullptr);
    for (const char* wrong : {"MenuComplte", "menucomplete", "MenuComplete ", ""})
        EXPECT_EQ(FindPopupBehaviour(wrong), nullptr) << wrong;
#ifdef NDEBUG
    // A release build logs the check and carries on with a popup of no behaviour of its own.
    pf::test::LogCapture log;
    const PopupBehaviour& b = PopupBehaviourOf("MenuComplte");
    EXPECT_TRUE(log.Has("check")) << "no check failed";
    EXPECT_TRUE(log.Has("\"MenuComplte\"")) << "the check does not name the popup";
    EXPECT_TRUE(!b.opened && !b.finished && !b.play && !b.closed);
#else
    EXPECT_DEATH(PopupBehaviourOf("MenuComplte"), "MenuComplte");
#endif
}

}  // namespace popfield::test
