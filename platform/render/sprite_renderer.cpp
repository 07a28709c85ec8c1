/*
 * Turns a sprite and its world placement into one quad in screen pixels. SpriteQuad does the
 * geometry and writes to q only once every rejection test has passed; Draw feeds it the renderer's
 * fields and submits the result.
 */
#include "platform/render/sprite_renderer.hpp"

#include <cmath>

#include "platform/core/scene_object.hpp"

namespace pf {

bool SpriteQuad(const DrawContext& ctx, const Sprite& sprite, const Placement2D& at, bool flipX,
                bool flipY, Color tint, QuadCmd& q) {
    if (!sprite.texture() || tint.a <= 0) return false;
    const Vector2 size = sprite.size();
    const float sw = size.x * at.scale.x, sh = size.y * at.scale.y;
    if (sw == 0 || sh == 0) return false;
    // The pivot sits on the object's position; the turn goes about it.
    const Vector2 pv = sprite.pivot();
    // Offset from the pivot to the rect's centre: a pivot of (0.5, 0) and a height of 2 give (0,
    // 1).
    const float lx = (0.5f - pv.x) * sw, ly = (0.5f - pv.y) * sh;
    const float rad = at.angle * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    const float wx = at.position.x + c * lx - s * ly, wy = at.position.y + s * lx + c * ly;
    // Half the diagonal, so the circle covers the quad at any angle.
    const float radius = 0.5f * std::sqrt(sw * sw + sh * sh);
    if (!ctx.Visible(wx, wy, radius)) return false;
    const Vector2 centre = ctx.ToPixel(wx, wy);
    const float pw = std::fabs(sw) * ctx.ppu, ph = std::fabs(sh) * ctx.ppu;
    q.texture = sprite.texture().get();
    q.src = sprite.rect();
    q.x = centre.x - pw * 0.5f;
    q.y = centre.y - ph * 0.5f;
    q.w = pw;
    q.h = ph;
    q.angle = -at.angle;  // counter-clockwise in the world is clockwise with y down
    // The size is sent without its sign, so a negative scale becomes a flip; with flipX also set,
    // the two cancel.
    q.flipX = flipX != (sw < 0);
    q.flipY = flipY != (sh < 0);
    q.tint = tint;
    return true;
}

void SpriteRenderer::Draw(const DrawContext& ctx) {
    if (!sprite) return;
    QuadCmd q;
    if (SpriteQuad(ctx, *sprite, PlacementOf(transform()), flipX, flipY, color, q))
        ctx.out->DrawQuad(q);
}

}  // namespace pf
