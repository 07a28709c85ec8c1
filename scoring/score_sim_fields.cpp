#include "scoring/score_sim_fields.hpp"

#include "platform/sim/sim_hooks.hpp"
#include "state/level_state.hpp"

void RegisterScoreSimFields() {
    using pf::sim::Json;
    pf::sim::SetSnapshotField("score", [] { return Json(LevelState::score); });
    pf::sim::SetSnapshotField("stars", []() -> Json {
        const LevelState* m = LevelOrNull();
        return m ? Json(m->stars) : Json(0);
    });
    pf::sim::SetSnapshotField("doubleScore", [] { return Json(LevelState::doubleScore); });
}
