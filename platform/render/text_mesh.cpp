/*
 * Draws a block of text as one quad per line, or two with an outline. The object's vertical scale
 * fixes the font's pixel size; the lines are then measured, placed as a block around the anchor,
 * and each line's centre is turned about that point.
 */
#include "platform/render/text_mesh.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/scene_object.hpp"

namespace pf {

void TextMesh::Draw(const DrawContext& ctx) {
    if (text.empty() || color.a <= 0) return;
    const Placement2D at = PlacementOf(transform());
    const float scale = std::fabs(at.scale.y);
    const float emPx = emSize() * scale * ctx.ppu;
    const int px = static_cast<int>(std::lround(emPx));
    // Text outside 2 to 512 pixels is not drawn at all.
    if (px < 2 || px > 512) return;
    // The width is not measured yet, so the radius allows one em for each byte of text plus one
    // more.
    if (!ctx.Visible(at.position.x, at.position.y,
                     emSize() * scale * (1.0f + static_cast<float>(text.size()))))
        return;
    const std::vector<std::string> lines = Font::WrapLines(text, px, 0);
    const float skip = static_cast<float>(Font::LineSkip(px)) * lineSpacing;
    float blockW = 0;
    std::vector<float> widths;
    for (const auto& l : lines) {
        widths.push_back(Font::Measure(l, px).x);
        blockW = std::max(blockW, widths.back());
    }
    const float blockH = skip * static_cast<float>(lines.size());
    // Only the width is stretched, as the font size already holds the vertical scale: a scale of
    // (3, 2) gives 1.5.
    const float stretch = scale > 0 ? std::fabs(at.scale.x) / scale : 1.0f;
    // Block corner relative to the anchor point, in pixels with y down.
    const float left = -blockW * 0.5f * static_cast<float>(AnchorColumn(anchor));
    // Row 0 puts the block's top on the anchor point, 1 its middle, 2 its bottom; columns work
    // alike from the left.
    const float top = -blockH * 0.5f * static_cast<float>(AnchorRow(anchor));
    const Vector2 origin = ctx.ToPixel(at.position.x, at.position.y);
    const float rad = -at.angle * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
    // A rim that is asked for never rounds down to nothing.
    const int outlinePx =
        outlineWidth > 0
            ? std::max(1, static_cast<int>(std::lround(outlineWidth * scale * ctx.ppu)))
            : 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto tex = Font::Render(lines[i], px);
        // A line without a picture still takes up its row, since y comes from the index.
        if (!tex) continue;
        // The enum's value is the factor: for a line of 60 in a block of 100, Left gives 0, Center
        // 20 and Right 40.
        float x = left + (blockW - widths[i]) * 0.5f * static_cast<float>(alignment);
        float y = top + skip * static_cast<float>(i);
        // Centre of the line's picture, turned with the object about the anchor point.
        float lx = (x + tex->width() * 0.5f) * stretch, ly = y + tex->height() * 0.5f;
        float cx = origin.x + c * lx - s * ly, cy = origin.y + s * lx + c * ly;
        auto quad = [&](const Texture& t, Color tint) {
            // The outline picture is larger by its rim; both share the centre.
            QuadCmd q;
            q.texture = &t;
            q.src = Rect(0, 0, static_cast<float>(t.width()), static_cast<float>(t.height()));
            q.w = t.width() * stretch;
            q.h = static_cast<float>(t.height());
            q.x = cx - q.w * 0.5f;
            q.y = cy - q.h * 0.5f;
            // Unturned text is moved to whole pixels, which keeps its edges from blurring.
            if (at.angle == 0) q.x = std::round(q.x), q.y = std::round(q.y);
            q.angle = -at.angle;
            q.tint = tint;
            ctx.out->DrawQuad(q);
        };
        // The outline goes first so that the text covers its middle, and its alpha is scaled by
        // the text's so both fade together.
        if (outlinePx > 0)
            if (auto o = Font::Render(lines[i], px, outlinePx))
                quad(*o, Color(outlineColor.r, outlineColor.g, outlineColor.b,
                               outlineColor.a * color.a));
        quad(*tex, color);
    }
}

}  // namespace pf
