#include "field/field_colors.hpp"

#include <cstdint>

#include "field/ball.hpp"
#include "field/color_ball_script.hpp"
#include "field/grid.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/random.hpp"
#include "platform/core/transform.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

namespace {
// GetColorsInGame's last result and the scene it was drawn from. The scene's revision never
// repeats, so a cache from an earlier level never matches a later one.
struct ColorsCache {
    std::map<int, BallColor> colors;
    std::uint64_t revision = 0;
    const pf::SceneObject* field = nullptr;
    bool valid = false;
};
ColorsCache& Cache() {
    static ColorsCache cache;
    return cache;
}
}  // namespace

void CollectFieldColors(LevelState& level) {
    auto& colorsDict = FieldColors::colorsDict;
    ColorsCache& cache = Cache();
    // The list only changes with the field (balls joining, leaving, recoloured or destroyed):
    // it is worked out again then, and otherwise the last result is handed back.
    const std::uint64_t revision = pf::SceneRevision();
    if (cache.valid && cache.revision == revision && cache.field == level.Balls.get()) {
        if (colorsDict != cache.colors) colorsDict = cache.colors;
        return;
    }
    colorsDict.clear();
    int k = 0;
    for (pf::Transform* t : level.Balls->transform().children()) {
        const std::string& tag = t->sceneObject().tag();
        if (tag == tag::CenterBall || tag == tag::Empty || tag == tag::FreeBall) continue;
        BallColor v = BallColorFromName(tag);
        int n = static_cast<int>(v);
        if (n <= 0 || n >= 7) continue;  // not a colour tag
        bool have = false;
        for (auto& [key, c] : colorsDict) have |= c == v;
        if (have) continue;
        // A popping ball is leaving the field: its colour is no longer on offer. Looked up only
        // for a colour not yet found, as the look-up costs more than the rest on a full field.
        if (auto* b = t->sceneObject().GetComponent<ball>(); b && b->destroyed) continue;
        colorsDict[k++] = v;
    }
    cache.colors = colorsDict;
    cache.revision = revision;
    cache.field = level.Balls.get();
    cache.valid = true;
}

void RecolorCatapultBall(LevelState& level) {
    const auto& colorsDict = FieldColors::colorsDict;
    if (colorsDict.empty()) return;
    pf::SceneObject* b = BallInCatapult(level);
    if (!b) return;                            // right after a launch
    if (b->CompareTag(tag::FreeBall)) return;  // a boost ball keeps its looks
    auto* cbs = b->GetComponent<ColorBallScript>();
    if (!cbs) return;
    for (auto& [key, c] : colorsDict)
        if (c == cbs->mainColor) return;
    if (const auto c = DrawColor(colorsDict)) cbs->SetColor(*c);
}

BallColor DrawLauncherColor(LevelState& level) {
    BallColor c = BallColor::blue;
    if (!FieldColors::colorsDict.empty() && CurrentGameState() == GameState::Playing) {
        CollectFieldColors(level);
        // No coloured ball left on the field while still playing: fall back on the level's.
        if (const auto drawn = DrawColor(FieldColors::colorsDict)) return *drawn;
    }
    return DrawColor(LevelData::colorsDict).value_or(c);
}
