/*
 * Registers callbacks rather than values, so a field is read from the game's state when its
 * callback runs.
 */
#include "scoring/score_sim_fields.hpp"

#include "levelplay/mainscript.hpp"
#include "platform/sim/sim_hooks.hpp"

void RegisterScoreSimFields() {
    using pf::sim::Json;
    pf::sim::SetSnapshotField("score", [] { return Json(mainscript::Score()); });
    pf::sim::SetSnapshotField("stars", []() -> Json {
        // The star count belongs to the level instance, so it falls back to 0 without one; the
        // other two fields are static.
        mainscript* m = mainscript::Instance.get();
        return m ? Json(m->stars) : Json(0);
    });
    pf::sim::SetSnapshotField("doubleScore", [] { return Json(mainscript::doubleScore); });
}
