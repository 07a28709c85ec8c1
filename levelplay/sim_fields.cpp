#include "levelplay/sim_fields.hpp"

#include <map>
#include <string>

#include "levelplay/game_play.hpp"
#include "levelplay/level_start.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "state/level_state.hpp"

namespace {
using pf::sim::Json;

pf::SceneObject* FieldParent() {
    return pf::Find("-Meshes");
}
}  // namespace

void RegisterLevelSimFields() {
    auto& h = pf::sim::GetHooks();
    h.gameState = []() -> std::optional<std::string> {
        GamePlay* gp = GamePlay::Instance.get();
        if (!gp) return std::nullopt;
        return std::string(GameStateName(gp->GameStatus()));
    };
    // Cleared first, so registering twice does not double the list. The loop ends at the last
    // enumerator by name: a state added after WaitForTarget2 needs this bound moved, and index
    // must stay equal to enum value.
    h.gameStateNames.clear();
    for (int v = 0; v <= static_cast<int>(GameState::WaitForTarget2); ++v)
        h.gameStateNames.emplace_back(GameStateName(static_cast<GameState>(v)));
    // Only a recorded failure yields a message; a level not yet tried and one that started both
    // give the empty text.
    h.fatalError = []() -> std::string {
        if (LevelStart::outcome() != LevelStart::Outcome::Failed) return "";
        return "level " + std::to_string(LevelStart::level()) +
               " could not start (see the log line above)";
    };

    pf::sim::SetSnapshotField("level", []() -> Json {
        mainscript* m = mainscript::Instance.get();
        return m ? Json(m->currentLevel) : Json(nullptr);
    });
    pf::sim::SetSnapshotField("mode",
                              [] { return Json(std::string(ModeGameName(LevelData::mode))); });
    pf::sim::SetSnapshotField("state", []() -> Json {
        GamePlay* gp = GamePlay::Instance.get();
        return gp ? Json(std::string(GameStateName(gp->GameStatus()))) : Json(nullptr);
    });
    pf::sim::SetSnapshotField("moves", [] { return Json(LevelData::LimitAmount()); });
    pf::sim::SetSnapshotField("combo", []() -> Json {
        mainscript* m = mainscript::Instance.get();
        return m ? Json(m->_ComboCount) : Json(0);
    });
    // Balls that fall or fly free (tagged "Ball"), and whether a shot is still in progress.
    pf::sim::SetSnapshotField("falling",
                              [] { return Json(pf::FindObjectsWithTag(tag::FreeBall).size()); });
    // The null test comes first, so without a controller the answer is false and ShotInProgress is
    // not called.
    pf::sim::SetSnapshotField("shot", [] {
        mainscript* m = mainscript::Instance.get();
        return Json(m && m->ShotInProgress());
    });
    pf::sim::SetSnapshotField("bonusShots", []() -> Json {
        GamePlay* gp = GamePlay::Instance.get();
        return gp ? Json(gp->bonusShots) : Json(0);
    });
    pf::sim::SetSnapshotField("targets", []() -> Json {
        mainscript* m = mainscript::Instance.get();
        return m ? Json(m->TargetCounter) : Json(0);
    });
    // Counts the direct children of "-Ball" by tag and adds their sum: two red balls and one blue
    // give blue 2 entries apart from red, as {"blue": 1, "red": 2, "total": 3}. A missing parent
    // leaves just a total of 0.
    pf::sim::SetSnapshotField("balls", [] {
        Json balls = Json::object();
        int total = 0;
        if (pf::SceneObject* parent = pf::Find("-Ball")) {
            std::map<std::string, int> byTag;
            for (pf::Transform* t : parent->transform().children()) {
                // An object already being destroyed can still hang under its parent; counting it
                // would report a ball that is on its way out.
                if (t->sceneObject().isDestroying()) continue;
                ++byTag[t->sceneObject().tag()];
                ++total;
            }
            for (auto& [tag, n] : byTag) balls[tag] = n;
        }
        balls["total"] = total;
        return balls;
    });
    // Lists direct children of "Canvas" by their own active flag, so something open deeper inside
    // a popup is not named separately.
    pf::sim::SetSnapshotField("popups", [] {
        Json open = Json::array();
        if (pf::SceneObject* canvas = pf::Find("Canvas"))
            for (pf::Transform* t : canvas->transform().children())
                if (t->sceneObject().activeSelf()) open.push_back(t->sceneObject().name());
        return open;
    });
    pf::sim::SetSnapshotField("fieldY", []() -> Json {
        pf::SceneObject* f = FieldParent();
        return f ? Json(f->transform().position().y) : Json(nullptr);
    });
    pf::sim::SetSnapshotField("fieldAngle", []() -> Json {
        pf::SceneObject* f = FieldParent();
        if (!f) return Json(nullptr);
        // Angles above 180 are shifted down by a full turn: 350 becomes -10, while 90 and exactly
        // 180 stay as they are.
        float a = f->transform().eulerAngles().z;
        return Json(a > 180 ? a - 360 : a);  // signed: a turn either way reads naturally
    });
}

void RegisterGoalSimFields() {
    pf::sim::SetSnapshotField("totalTargets", []() -> Json {
        const LevelState* m = LevelOrNull();
        return m ? Json(m->TotalTargets) : Json(0);
    });
}
