/*
 * Registers a callback that looks up the DrawLine each time it runs, so no pointer is kept across
 * scene changes, and the field is null while there is no guide.
 */
#include "shooting/aim_guide_sim.hpp"

#include "platform/core/engine.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "shooting/draw_line.hpp"

void RegisterAimGuideSimFields() {
    using pf::sim::Json;
    pf::sim::SetSnapshotField("guide", []() -> Json {
        DrawLine* g = pf::FindObjectOfType<DrawLine>();
        if (!g) return Json(nullptr);
        Json wp = Json::array();
        // The waypoints are static, unlike the other values, which come from the instance found
        // above.
        for (const pf::Vector2& w : DrawLine::waypoints) wp.push_back({w.x, w.y});
        return Json{{"drawing", g->draw},
                    {"dots", {g->placedFirst, g->placedSecond}},
                    {"visible", g->VisibleFirst() + g->VisibleSecond()},
                    {"waypoints", wp},
                    {"color", {g->col.r, g->col.g, g->col.b}}};
    });
}
