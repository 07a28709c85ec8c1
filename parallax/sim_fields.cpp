/*
 * Adds the parallax state to the simulator's snapshot, looking the manager up afresh on each call
 * so that no stale pointer is kept.
 */
#include "parallax/sim_fields.hpp"

#include "parallax/parallax_manager.hpp"
#include "platform/sim/sim_hooks.hpp"

void RegisterParallaxSimFields() {
    using pf::sim::Json;
    pf::sim::SetSnapshotField("parallax", [] {
        // Taking a snapshot must not make a manager, so singleton() is avoided here.
        Parallax::Parallax_Manager* m = Parallax::Parallax_Manager::TryGetSingleton();
        const pf::Vector3 v = m ? m->GetViewPosition() : pf::Vector3{};
        Json j = Json::object();
        j["source"] = m && m->mController ? m->mController->Name() : "none";
        j["x"] = v.x;
        j["y"] = v.y;
        j["layers"] = m ? m->mLayers.size() : 0;
        return j;
    });
}
