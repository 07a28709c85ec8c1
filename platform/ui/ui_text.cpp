/*
 * Measures and draws wrapped, aligned text. Lines are wrapped and rendered in texture pixels at
 * the canvas's scale, then placed in canvas units in the element's rectangle, with unitsPerPx
 * converting between the two. Each line becomes up to three quads that share the tint's alpha.
 */
#include "platform/ui/ui_text.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace pf {

Vector2 UIText::preferredSize() const {
    if (text.empty() || fontSize <= 0) return {};
    // A wrap width of 0 leaves only the text's own line breaks.
    const auto lines = Font::WrapLines(text, fontSize, 0);
    float w = 0;
    for (const auto& l : lines) w = std::max(w, Font::Measure(l, fontSize).x);
    return {w, static_cast<float>(Font::LineSkip(fontSize)) * lineSpacing *
                   static_cast<float>(lines.size())};
}

void UIText::DrawUI(const UIDrawContext& ctx) {
    if (text.empty() || fontSize <= 0) return;
    const Color tint = DrawColor();
    if (tint.a <= 0) return;
    const Transform& t = transform();
    // Pixels per canvas unit here: the canvas's, times any scale on the way (a popup growing).
    const Vector2 o = ctx.ToPixel(t.TransformPoint({0, 0, 0}));
    const Vector2 ux = ctx.ToPixel(t.TransformPoint({1, 0, 0}));
    const float here = (ux - o).magnitude();
    if (here <= 0) return;
    // Rendered at the canvas's own size, so a popup's scale animation does not render anew
    // every frame; at rest the picture maps one to one onto the screen.
    const int px =
        std::clamp(static_cast<int>(std::lround(fontSize * ctx.rootPixelsPerUnit)), 1, 512);
    // Taken from the rounded and clamped px, so the text keeps its laid out size: fontSize 32 at
    // 1.5 pixels per unit gives px 48 and 2/3 of a unit per texture pixel.
    const float unitsPerPx =
        static_cast<float>(fontSize) / static_cast<float>(px);  // canvas units per texture pixel
    // Screen pixels per texture pixel, within 2% of one: 1.5 * 2/3 = 1 is at rest, a popup at half
    // scale gives 0.5 and is not.
    const bool atRest = std::fabs(here * unitsPerPx - 1.0f) < 0.02f;

    UIRect* r = rectTransform();
    const Rect lr = r ? r->rect() : Rect{};
    // The limit must be in texture pixels, as the lines are measured at px: 300 units at 2/3
    // become 450.
    const float wrapPx = wrap && lr.width > 0 ? lr.width / unitsPerPx : 0;
    const auto lines = Font::WrapLines(text, px, wrapPx);
    const float skip = static_cast<float>(Font::LineSkip(px)) * lineSpacing * unitsPerPx;
    const float blockH = skip * static_cast<float>(lines.size());
    const int row = AnchorRow(alignment), col = AnchorColumn(alignment);
    // Top edge of the first line. Three lines with a skip of 40 make a block of 120, so centred on
    // 0 it starts at 60.
    float top = row == 0   ? lr.yMax()
                : row == 1 ? lr.center().y + blockH * 0.5f
                           : lr.yMin() + blockH;
    const int outlinePx =
        outline ? std::max(1, static_cast<int>(std::lround(outlineWidth / unitsPerPx))) : 0;

    // The step down is in the loop header, so a line without a texture still takes up its height.
    for (size_t i = 0; i < lines.size(); ++i, top -= skip) {
        auto tex = Font::Render(lines[i], px);
        if (!tex) continue;
        const float w = tex->width() * unitsPerPx, h = tex->height() * unitsPerPx;
        const float x0 = col == 0 ? lr.xMin() : col == 1 ? lr.center().x - w * 0.5f : lr.xMax() - w;
        const float y1 = top, y0 = top - h;
        auto draw = [&](const Texture& tx, float grow, Vector2 off, Color c) {
            DrawUIQuad(ctx, t, x0 - grow + off.x, y0 - grow + off.y, x0 + w + grow + off.x,
                       y1 + grow + off.y, &tx,
                       Rect(0, 0, static_cast<float>(tx.width()), static_cast<float>(tx.height())),
                       c, atRest);
        };
        // Shadow, outline, then text: later quads cover earlier ones.
        if (shadow)
            draw(*tex, 0, shadowOffset,
                 {shadowColor.r, shadowColor.g, shadowColor.b, shadowColor.a * tint.a});
        if (outlinePx > 0)
            if (auto ot = Font::Render(lines[i], px, outlinePx))
                draw(*ot, outlinePx * unitsPerPx, {},
                     {outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a * tint.a});
        draw(*tex, 0, {}, tint);
    }
}

}  // namespace pf
