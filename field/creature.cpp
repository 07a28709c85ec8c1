// The creatures of a level's map: balls that match nothing and count as rescued when they fall.
#include "field/creator_ball.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "field/ball.hpp"

pf::SceneObject* creatorBall::createCreature(pf::Vector3 vec, int row) {
    // Built as a field ball, then given its own tag and picture.
    pf::SceneObject* b = createBall(vec, PieceOfKind(PieceKind::Creature).builtAs, false, row);
    if (!b) return nullptr;
    b->SetTag(std::string(TagOfKind(PieceKind::Creature)));
    if (creature)
        if (auto* sr = b->GetComponent<pf::SpriteRenderer>()) sr->sprite = creature;
    // The goal of an Animals level; elsewhere a creature counts only as a top-row ball would.
    if (LevelData::Rules().goal == ModeGoal::RescuePieces)
        if (::ball* bc = b->GetComponent<::ball>()) bc->isTarget = true;
    return b;
}
