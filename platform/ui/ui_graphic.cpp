/*
 * Maps element rectangles onto output pixels and hands them to the backend as quads. DrawUIQuad
 * transforms three corners of the rectangle, ToPixel takes them through the camera if there is
 * one, flips y and applies the press scale, and the quad's size, angle and mirroring are then read
 * back from the resulting edges.
 */
#include "platform/ui/ui_graphic.hpp"

#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/ui_rect.hpp"

namespace pf {

UIRect* UIGraphic::rectTransform() const {
    return GetComponent<UIRect>();
}

Vector2 UIDrawContext::ToPixel(Vector3 p) const {
    Vector2 px;
    if (camera) {
        Vector3 s = camera->WorldToScreenPoint(p, width, height);
        px = {s.x, height - s.y};
    } else {
        px = {p.x, height - p.y};
    }
    // With a centre at x 100 and a scale of 0.94, a pixel at x 150 moves to 147.
    if (pressScale != 1) px = pressCentre + (px - pressCentre) * pressScale;
    return px;
}

void DrawUIQuad(const UIDrawContext& ctx, const Transform& t, float x0, float y0, float x1,
                float y1, const Texture* texture, Rect src, Color tint, bool snap) {
    if (tint.a <= 0 || x1 == x0 || y1 == y0) return;
    if (texture && texture->flat()) {
        const Color f = texture->flatColor();
        tint = {tint.r * f.r, tint.g * f.g, tint.b * f.b, tint.a * f.a};
        texture = nullptr;
        if (tint.a <= 0) return;
    }
    const Vector2 tl = ctx.ToPixel(t.TransformPoint({x0, y1, 0}));
    const Vector2 tr = ctx.ToPixel(t.TransformPoint({x1, y1, 0}));
    const Vector2 bl = ctx.ToPixel(t.TransformPoint({x0, y0, 0}));
    const Vector2 ex = tr - tl, ey = bl - tl;
    QuadCmd q;
    q.texture = texture;
    q.src = src;
    q.w = ex.magnitude();
    q.h = ey.magnitude();
    if (q.w < 1e-3f || q.h < 1e-3f) return;
    // With y running down, an unmirrored element's edges have a positive cross product. One
    // mirrored in x gets angle 180 plus flipY, which together make a left-right flip.
    q.angle = std::atan2(ex.y, ex.x) * Mathf::Rad2Deg;
    // A mirrored element (negative scale) shows as flipped, not turned.
    if (ex.x * ey.y - ex.y * ey.x < 0) q.flipY = true;
    const Vector2 c = tl + (ex + ey) * 0.5f;
    // The position is that of the unturned rectangle about the same centre.
    q.x = c.x - q.w * 0.5f;
    q.y = c.y - q.h * 0.5f;
    if (std::fabs(q.angle) < 0.01f) {
        q.angle = 0;
        if (snap) q.x = std::round(q.x), q.y = std::round(q.y);
    }
    q.tint = tint;
    ctx.out->DrawQuad(q);
}

}  // namespace pf
