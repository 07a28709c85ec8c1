#include "progress/sim_fields.hpp"
#include "levels/names.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/sim/sim_hooks.hpp"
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
    // Changes the store holds in memory because the file would not take them, and whether the
    // player is told so.
    pf::sim::SetSnapshotField("saveFailed", [] { return Json(pf::Prefs::saveFailing()); });
    pf::sim::SetSnapshotField("saveNotice", [] {
        pf::SceneObject* canvas = pf::Find("CanvasNotice");
        SaveNotice* n = canvas ? canvas->GetComponent<SaveNotice>() : nullptr;
        return Json(n && n->shown());
    });
}
