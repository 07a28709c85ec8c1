#include "progress/sim_fields.hpp"

#include <string>

#include "platform/prefs/prefs.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "progress/init_script.hpp"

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
        return Json(
            pf::Prefs::GetInt(InitScriptName::StarsKey(pf::Prefs::GetInt("OpenLevel", 0)), 0));
    });
    pf::sim::SetSnapshotField("savedScore", [] {
        return Json(
            pf::Prefs::GetInt(InitScriptName::ScoreKey(pf::Prefs::GetInt("OpenLevel", 0)), 0));
    });
}
