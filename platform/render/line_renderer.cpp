/*
 * Turns a list of points into a band of triangles with width and colour blended from start to end.
 * Draw works in output pixels in three passes: it converts the points, finds a sideways offset for
 * each joint, then builds two triangles per segment from the offsets at its ends. Neighbouring
 * segments share the offset of their joint, which keeps them connected at bends.
 */
#include "platform/render/line_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"

namespace pf {

void LineRenderer::SetPositionCount(int n) {
    points_.resize(static_cast<size_t>(std::max(n, 0)));
}

void LineRenderer::SetPosition(int i, Vector3 p) {
    if (i < 0 || i >= positionCount()) {
        Log("render", "line '" + name() + "': no point " + std::to_string(i) + " (it has " +
                          std::to_string(positionCount()) + ")");
        return;
    }
    points_[static_cast<size_t>(i)] = p;
}

Vector3 LineRenderer::GetPosition(int i) const {
    if (i < 0 || i >= positionCount()) return {};
    return points_[static_cast<size_t>(i)];
}

void LineRenderer::Draw(const DrawContext& ctx) {
    const int n = positionCount();
    if (n < 2) return;
    auto& px = scratchPx_;
    px.clear();
    for (const Vector3& p : points_) {
        Vector3 w = useWorldSpace ? p : transform().TransformPoint(p);
        px.push_back(ctx.ToPixel(w.x, w.y));
    }
    if (loop) px.push_back(px.front());
    const int m = static_cast<int>(px.size());
    auto widthAt = [&](int i) {
        // Runs by point index, not by length: with three points the middle one is at 0.5 wherever
        // it lies. The early return for fewer than two points keeps m - 1 above zero.
        float t = static_cast<float>(i) / static_cast<float>(m - 1);
        return Mathf::LerpUnclamped(startWidth, endWidth, t) * ctx.ppu * 0.5f;
    };
    auto colorAt = [&](float t) { return Color::Lerp(startColor, endColor, t); };
    auto normal = [&](int a, int b) {
        Vector2 d = (px[static_cast<size_t>(b)] - px[static_cast<size_t>(a)]).normalized();
        return Vector2{-d.y, d.x};
    };
    // Offset of each joint: the mitre of the two segments' normals, kept within twice the width.
    auto& off = scratchOff_;
    off.assign(static_cast<size_t>(m), Vector2{});
    for (int i = 0; i < m; ++i) {
        Vector2 nPrev = i > 0 ? normal(i - 1, i) : normal(i, i + 1);
        Vector2 nNext = i < m - 1 ? normal(i, i + 1) : nPrev;
        // A closed line has its first point again at the end, so both copies take the normals of
        // the last and first segments and their offsets point the same way.
        if (loop && (i == 0 || i == m - 1)) {
            nPrev = normal(m - 2, m - 1);
            nNext = normal(0, 1);
        }
        Vector2 mitre = (nPrev + nNext).normalized();
        // When the line doubles straight back, the two normals cancel and leave no direction to
        // use.
        if (mitre.sqrMagnitude() < 1e-6f) mitre = nNext;
        float cosHalf = Vector2::Dot(mitre, nNext);
        // A right-angle bend has cosHalf 0.71, so the offset grows to 1.41 half widths to keep the
        // band evenly wide; the floor of 0.5 caps sharper bends at 2.
        float len = widthAt(i) / std::max(cosHalf, 0.5f);
        off[static_cast<size_t>(i)] = mitre * len;
    }
    auto& tri = scratchTri_;
    tri.clear();
    for (int i = 0; i + 1 < m; ++i) {
        if ((px[static_cast<size_t>(i + 1)] - px[static_cast<size_t>(i)]).sqrMagnitude() < 1e-8f)
            continue;
        const Color c0 = colorAt(static_cast<float>(i) / (m - 1)),
                    c1 = colorAt(static_cast<float>(i + 1) / (m - 1));
        const Vector2 a = px[static_cast<size_t>(i)], b = px[static_cast<size_t>(i + 1)];
        const Vector2 oa = off[static_cast<size_t>(i)], ob = off[static_cast<size_t>(i + 1)];
        Vertex2D a0{a.x + oa.x, a.y + oa.y, c0}, a1{a.x - oa.x, a.y - oa.y, c0};
        Vertex2D b0{b.x + ob.x, b.y + ob.y, c1}, b1{b.x - ob.x, b.y - ob.y, c1};
        tri.push_back(a0), tri.push_back(b0), tri.push_back(b1);
        tri.push_back(a0), tri.push_back(b1), tri.push_back(a1);
    }
    if (!tri.empty()) ctx.out->DrawTriangles(tri.data(), static_cast<int>(tri.size()));
}

}  // namespace pf
