/*
 * Bends an image with the view direction by building a small mesh on the CPU and drawing it as
 * solid triangles. UpdateLayer only stores the direction and marks the mesh stale; the next DrawUI
 * rebuilds it through ImageQuad and ModifyMesh, then samples one colour for each triangle. Between
 * OnEnable and OnDisable the image is registered with the manager as a layer.
 */
#include "parallax/parallax_sliced_image.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_rect.hpp"

namespace Parallax {

using pf::Mathf::Clamp;

void Parallax_SlicedImage::OnEnable() {
    mGraphic = this;
    Parallax_Manager::singleton()->RegisterLayer(this);
}

// Going through singleton() here could make a new manager during teardown just to remove a layer
// from it.
void Parallax_SlicedImage::OnDisable() {
    Parallax_Manager::Unregister(this);
}

// The argument is ignored in favour of the manager's view position; without a manager the last
// direction stays. Several updates before a draw cost only one rebuild.
void Parallax_SlicedImage::UpdateLayer(Vector2) {
    if (Parallax_Manager* m = Parallax_Manager::TryGetSingleton()) mPerspDir = m->GetViewPosition();
    dirty_ = true;
}

std::vector<MeshVertex> Parallax_SlicedImage::ImageQuad() const {
    const pf::UIRect* r = rectTransform();
    const pf::Rect lr = r ? r->rect() : pf::Rect{};
    return {{{lr.xMin(), lr.yMin(), 0}, {0, 0}, color},
            {{lr.xMin(), lr.yMax(), 0}, {0, 1}, color},
            {{lr.xMax(), lr.yMax(), 0}, {1, 1}, color},
            {{lr.xMax(), lr.yMin(), 0}, {1, 0}, color}};
}

// Vertices 0 to 3 are the outer corners and 4 to 7 the inner ones in the same order; subdivision
// appends after them. Fewer than four input corners leave the mesh empty, and beyond four only the
// first four are used.
void Parallax_SlicedImage::ModifyMesh(const std::vector<MeshVertex>& quad) {
    mVertices.clear();
    mIndices.clear();
    if (quad.size() != 4) {
        pf::Log("parallax", "Image " + name() + " has to be a non-sliced image");
        if (quad.size() < 4) return;
    }
    // Depths count per 100 dots per inch: at 200 dpi a _DepthOut of 10 moves a corner by 20 units
    // for a direction of 1.
    const float dpi = ScreenDpi() / 100.0f;
    const float so = dpi * _DepthOut, si = dpi * _DepthIn;
    const float L = _Slice_Left, R = _Slice_Right, T = _Slice_Top, B = _Slice_Bottom;
    const Vector2 dir{mPerspDir.x, mPerspDir.y};
    // The side of a constrained edge never moves inward from it.
    auto limit = [&](Vector2 d, bool left, bool right, bool top, bool bottom) {
        // Inward from the left edge is positive x, so a direction of 0.5 becomes 0 while -0.5
        // passes unchanged.
        if (left && _Constrain_Left) d.x = std::min(d.x, 0.0f);
        if (right && _Constrain_Right) d.x = std::max(d.x, 0.0f);
        if (top && _Constrain_Top) d.y = std::max(d.y, 0.0f);
        if (bottom && _Constrain_Bottom) d.y = std::min(d.y, 0.0f);
        return d;
    };
    for (int i = 0; i < 4; ++i) mVertices.push_back(quad[static_cast<size_t>(i)]);
    const Vector3 p0 = quad[0].position, p1 = quad[1].position, p2 = quad[2].position,
                  p3 = quad[3].position;
    // Finds a point by its share of the quad's width and height, from copies of the corners before
    // they are moved.
    auto bilinear = [&](float u, float v) {
        const Vector3 bottom = Vector3::LerpUnclamped(p0, p3, u);
        const Vector3 top = Vector3::LerpUnclamped(p1, p2, u);
        return Vector3::LerpUnclamped(bottom, top, v);
    };
    struct Inner {
        float u, v;
        Vector2 factor;
        bool left, right, top, bottom;
    };
    // The order must match the outer corners, since the AddQuad calls below pair corner i with 4 +
    // i.
    const Inner inner[4] = {
        {L, B, _DepthFactor_BottomLeft, true, false, false, true},
        {L, 1 - T, _DepthFactor_TopLeft, true, false, true, false},
        {1 - R, 1 - T, _DepthFactor_TopRight, false, true, true, false},
        {1 - R, B, _DepthFactor_BottomRight, false, true, false, true},
    };
    for (const Inner& in : inner) {
        const float slicedX = in.left ? L : R, slicedY = in.bottom ? B : T;
        // The speed is chosen for each axis. With no left slice the inner corner lies on the left
        // edge, so it takes the outer depth in x while y may still use the inner one.
        const Vector2 speed{slicedX > 0 ? si : so, slicedY > 0 ? si : so};
        // Only an edge without a slice holds its inner corner back.
        const Vector2 d = limit(dir, in.left && L <= 0, in.right && R <= 0, in.top && T <= 0,
                                in.bottom && B <= 0);
        tempVert = quad[0];
        tempVert.position = bilinear(in.u, in.v) +
                            Vector3{d.x * speed.x * in.factor.x, d.y * speed.y * in.factor.y, 0};
        // The uv stays at the unmoved place while the position shifts; this is what stretches the
        // picture.
        tempVert.uv = {in.u, in.v};
        mVertices.push_back(tempVert);
    }
    const float eL = _AutoExpand_Left, eR = _AutoExpand_Right, eT = _AutoExpand_Top,
                eB = _AutoExpand_Bottom;
    const Vector2 expand[4] = {{-eL, -eB}, {-eL, eT}, {eR, eT}, {eR, -eB}};
    const bool side[4][4] = {{true, false, false, true},
                             {true, false, true, false},
                             {false, true, true, false},
                             {false, true, false, true}};
    for (int i = 0; i < 4; ++i) {
        const Vector2 d = limit(dir, side[i][0], side[i][1], side[i][2], side[i][3]);
        // Expansion is added to the direction before scaling, after the constraints. With
        // _AutoExpand_Left at 1 and a direction x of 1, the left corners move (1 - 1) * so = 0, so
        // they do not come inward.
        const Vector2 off = (d + expand[i]) * so;
        mVertices[static_cast<size_t>(i)].position += Vector3{off.x, off.y, 0};
    }
    AddQuad(4, 5, 6, 7, 0);
    // Each band joins two outer corners to the two inner ones beside them. A band without a slice
    // would have no width at rest and is left out.
    if (L > 0) AddQuad(0, 1, 5, 4, 0);
    if (T > 0) AddQuad(1, 2, 6, 5, 0);
    if (R > 0) AddQuad(2, 3, 7, 6, 0);
    if (B > 0) AddQuad(3, 0, 4, 7, 0);
}

// Splits a quad into four until the level is reached, so each starting quad ends as 4 to the power
// of _Subdivisions quads: 2 gives 16 quads, or 32 triangles. Zero or less gives two triangles.
void Parallax_SlicedImage::AddQuad(int a, int b, int c, int d, int level) {
    if (level >= _Subdivisions) {
        for (int i : {a, b, d, d, b, c}) mIndices.push_back(i);
        return;
    }
    auto add = [&](std::initializer_list<int> from) {
        // A copy, not a reference, because the push_back below may move the vector's storage. The
        // colour comes from the first vertex listed.
        MeshVertex v = mVertices[static_cast<size_t>(*from.begin())];
        v.position = {};
        v.uv = {};
        for (int i : from) {
            v.position += mVertices[static_cast<size_t>(i)].position;
            v.uv += mVertices[static_cast<size_t>(i)].uv;
        }
        const float n = static_cast<float>(from.size());
        v.position = v.position / n;
        v.uv = v.uv / n;
        mVertices.push_back(v);
        return static_cast<int>(mVertices.size()) - 1;
    };
    const int ab = add({a, b}), bc = add({b, c}), cd = add({c, d}), da = add({d, a});
    // The four midpoints add up to the same sum as the four corners, so this mean of eight equals
    // the mean of the corners.
    const int centre = add({a, b, c, d, ab, bc, cd, da});
    AddQuad(da, a, ab, centre, level + 1);
    AddQuad(ab, b, bc, centre, level + 1);
    AddQuad(bc, c, cd, centre, level + 1);
    AddQuad(cd, d, da, centre, level + 1);
}

void Parallax_SlicedImage::DrawUI(const pf::UIDrawContext& ctx) {
    if (type != pf::ImageType::Simple || (sprite && sprite->border().any())) {
        // Sliced and filled pictures have meshes of their own; this one works on the plain quad.
        if (!warned_) pf::Log("parallax", "Image " + name() + " has to be a non-sliced image");
        warned_ = true;
    }
    // The rebuild has to come before the index loop, which reads mIndices.
    if (dirty_ || mVertices.empty()) {
        ModifyMesh(ImageQuad());
        dirty_ = false;
    }
    const pf::Color tint = DrawColor();
    if (tint.a <= 0) return;
    std::vector<pf::Vertex2D> tris;
    tris.reserve(mIndices.size());
    for (size_t i = 0; i + 2 < mIndices.size(); i += 3) {
        const MeshVertex* v[3];
        for (size_t k = 0; k < 3; ++k) v[k] = &mVertices[static_cast<size_t>(mIndices[i + k])];
        // With slices of 0.3 and no subdivision, the centre's first triangle has uv (0.3, 0.3),
        // (0.3, 0.7) and (0.7, 0.3), so it is sampled at about (0.43, 0.43).
        const Vector2 uv = (v[0]->uv + v[1]->uv + v[2]->uv) / 3.0f;
        pf::Color c = sprite ? sprite->Sample(Clamp(uv.x, 0, 1), Clamp(uv.y, 0, 1)) : pf::Color{};
        c = {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        for (const MeshVertex* m : v) {
            const Vector2 px = ctx.ToPixel(transform().TransformPoint(m->position));
            tris.push_back({px.x, px.y, c});
        }
    }
    if (!tris.empty()) ctx.out->DrawTriangles(tris.data(), static_cast<int>(tris.size()));
}

}  // namespace Parallax
