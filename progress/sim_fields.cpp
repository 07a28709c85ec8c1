#include "progress/sim_fields.hpp"
#include "levels/names.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/levelmap/level_map.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "platform/ui/ui_text.hpp"
#include "progress/init_script.hpp"
#include "progress/save_notice.hpp"

void RegisterRecordSimFields() {
    using pf::sim::Json;
    pf::sim::SetSnapshotField("lives", [] { return Json(InitScript::Lifes); });
    pf::sim::SetSnapshotField("gems", [] { return Json(InitScript::Gems); });
    // The live instance's copy, as the HUD shows it; the store's counts without one.
    pf::sim::SetSnapshotField("boosts", [] {
        Json b = Json::object();
        for (BoostType t :
             {BoostType::FiveBallsBoost, BoostType::ColorBallBoost, BoostType::FireBallBoost}) {
            const std::string key(BoostTypeName(t));
            InitScript* r = InitScript::Instance.get();
            b[key] = r ? r->BoostCount(t) : pf::Prefs::GetInt(key, 0);
        }
        return b;
    });
    // What the store holds for the chosen level: the stars and best score the win wrote.
    pf::sim::SetSnapshotField("savedStars", [] {
        return Json(InitScriptName::StoredStars(pf::Prefs::GetInt(key::OpenLevel, 0)));
    });
    pf::sim::SetSnapshotField("savedScore", [] {
        return Json(InitScriptName::StoredScore(pf::Prefs::GetInt(key::OpenLevel, 0)));
    });
    // The map as the player sees it: each level's lock and stars; null off the map.
    pf::sim::SetSnapshotField("map", [] {
        pf::SceneObject* o = pf::Find("LevelMap");
        pf::LevelMapView* view = o ? o->GetComponent<pf::LevelMapView>() : nullptr;
        if (!view) return Json();
        Json levels = Json::array();
        for (const pf::LevelMapView::LevelState& s : view->states())
            levels.push_back({{"level", s.number}, {"locked", s.locked}, {"stars", s.stars}});
        return levels;
    });
    // The life countdown in seconds, and what its label shows ("14:59", "FULL"; "" without
    // a label on screen).
    pf::sim::SetSnapshotField("lifeTimer", [] { return Json(InitScript::RestLifeTimer); });
    pf::sim::SetSnapshotField("lifeLabel", [] {
        pf::SceneObject* o = pf::Find("LifeTimer");
        pf::UIText* t = o ? o->GetComponent<pf::UIText>() : nullptr;
        return Json(t ? t->text : std::string());
    });
    // The level last chosen on the map, as stored (0 before any choice).
    pf::sim::SetSnapshotField("openLevel", [] { return Json(pf::Prefs::GetInt(key::OpenLevel, 0)); });
    // The loading screen's line; "" on other screens.
    pf::sim::SetSnapshotField("loadingText", [] {
        pf::SceneObject* o = pf::Find("LoadingText");
        pf::UIText* t = o ? o->GetComponent<pf::UIText>() : nullptr;
        return Json(t ? t->text : std::string());
    });
    // Changes the store holds in memory because the file would not take them, and whether the
    // player is told so.
    pf::sim::SetSnapshotField("saveFailed", [] { return Json(pf::Prefs::saveFailing()); });
    pf::sim::SetSnapshotField("saveNotice", [] {
        pf::SceneObject* canvas = pf::Find("CanvasNotice");
        SaveNotice* n = canvas ? canvas->GetComponent<SaveNotice>() : nullptr;
        return Json(n && n->shown());
    });
}
