/*
 * Offsets a UI rectangle inside a wrapper that stands in its old place. Initialize builds the
 * wrapper once, then grows the child and works out how far it may move; UpdateLayer turns each
 * view direction into an offset, clamps it and writes it as the child's local position. The rest
 * offset left by the growth is added on each update, so a zero direction returns the child there
 * unless a limit intervenes.
 */
#include "parallax/parallax_layer.hpp"

#include <algorithm>

#include "platform/core/engine.hpp"

namespace Parallax {

void Parallax_Layer::OnEnable() {
    // The result is ignored on purpose: a layer without a size yet is still registered, and
    // UpdateLayer tries again.
    Initialize();
    Parallax_Manager::singleton()->RegisterLayer(this);
}

void Parallax_Layer::OnDisable() {
    Parallax_Manager::Unregister(this);
}

bool Parallax_Layer::Initialize() {
    // The wrapper doubles as the done flag, so later calls neither wrap nor grow the child again.
    if (mTransform_Parent) return true;
    pf::UIRect* child = GetComponent<pf::UIRect>();
    if (!child) return false;
    const Vector2 size = child->size();
    if (size.x <= 0 || size.y <= 0) return false;  // laid out later: the next update retries
    mTransform_Child = child;

    pf::Transform& ct = child->transform();
    pf::Transform* oldParent = ct.parent();
    // Read before the wrapper joins the same parent, so that it can take over this place in the
    // sibling order.
    const int sibling = ct.GetSiblingIndex();
    pf::SceneObject* w = pf::CreateObject("P_Layer (" + name() + ")", oldParent);
    pf::UIRect* wrapper = w->AddComponent<pf::UIRect>();
    wrapper->Set(child->anchorMin(), child->anchorMax(), child->pivot(), child->anchoredPosition(),
                 child->sizeDelta());
    w->transform().SetLocalPosition(ct.localPosition());
    w->transform().SetLocalRotation(ct.localRotation());
    w->transform().SetLocalScale(ct.localScale());
    w->transform().SetSiblingIndex(sibling);
    mTransform_Parent = wrapper;

    ct.SetParent(&w->transform(), true);
    child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // The size was read before the change of parent and anchors; setting it again keeps the child
    // as large as it was laid out.
    child->SetSize(size);
    ct.SetLocalPosition({0, 0, 0});

    AutoExpand();
    // Must follow AutoExpand, because the limits are measured from the grown rectangle.
    ComputeConstrainRegion();
    return true;
}

void Parallax_Layer::AutoExpand() {
    const float T = _AutoExpand_Top, B = _AutoExpand_Bottom, L = _AutoExpand_Left,
                R = _AutoExpand_Right;
    if (T <= 0 && B <= 0 && L <= 0 && R <= 0) return;
    const float k = _Depth * ScreenDpi() / 100.0f;
    const float fx = _DepthFactor.x, fy = _DepthFactor.y;
    // Grown on a side, the centre moves half the growth that way, so the other side stays put.
    mChildOffset = {(fx * k * R - fx * k * L) / 2, (fy * k * T - fy * k * B) / 2};
    pf::UIRect* child = mTransform_Child.get();
    // With k 16, fx 1, L 1 and R 0, the width grows by 16 and the offset is -8: the left edge
    // moves out by 16 and the right edge stays.
    child->SetSize(child->size() + Vector2{fx * k * (L + R), fy * k * (T + B)});
    child->transform().SetLocalPosition({mChildOffset.x, mChildOffset.y, 0});
}

void Parallax_Layer::ComputeConstrainRegion() {
    pf::UIRect* wrapper = mTransform_Parent.get();
    pf::UIRect* parent = wrapper ? wrapper->parentRect() : nullptr;
    if (!parent || !(_Constrain_Top || _Constrain_Bottom || _Constrain_Left || _Constrain_Right))
        return;
    pf::UIRect* child = mTransform_Child.get();
    pf::Vector3 corners[4];
    parent->GetWorldCorners(corners);
    float px0 = 1e30f, py0 = 1e30f, px1 = -1e30f, py1 = -1e30f;
    for (const pf::Vector3& c : corners) {
        // The child's space at offset zero: the region bounds its place in the wrapper.
        pf::Vector3 l = wrapper->transform().InverseTransformPoint(c);
        px0 = std::min(px0, l.x), px1 = std::max(px1, l.x);
        py0 = std::min(py0, l.y), py1 = std::max(py1, l.y);
    }
    const pf::Rect C = child->rect();
    float xMin = -10000, yMin = -10000, xMax = 10000, yMax = 10000;
    // A limit is set only if the child at offset zero reaches the parent's opposite edge;
    // otherwise the 10000 default leaves that direction open. For a parent from -100 to 100 and a
    // child from -120 to 120, xMax is 20 and xMin is -20, so the child can move 20 either way
    // before an edge shows.
    if (_Constrain_Left && C.xMax() >= px1) xMax = px0 - C.xMin();
    if (_Constrain_Right && C.xMin() <= px0) xMin = px1 - C.xMax();
    if (_Constrain_Bottom && C.yMax() >= py1) yMax = py0 - C.yMin();
    if (_Constrain_Top && C.yMin() <= py0) yMin = py1 - C.yMax();
    mConstrainRegion = {xMin, yMin, xMax - xMin, yMax - yMin};
}

void Parallax_Layer::UpdateLayer(Vector2 dir) {
    if (!Initialize()) return;
    const float k = ScreenDpi() / 100.0f * _Depth;
    // The region bounds the child's place in its wrapper, rest offset included.
    Vector2 p = Vector2{dir.x * _DepthFactor.x, dir.y * _DepthFactor.y} * k + mChildOffset;
    const pf::Rect& r = mConstrainRegion;
    // Keeping the left edge covered limits movement to the right, hence a minimum here and a
    // maximum for the right edge. When both limits are set the child spans the parent, so they
    // cannot contradict each other.
    if (_Constrain_Left) p.x = std::min(p.x, r.xMax());
    if (_Constrain_Right) p.x = std::max(p.x, r.xMin());
    if (_Constrain_Top) p.y = std::max(p.y, r.yMin());
    if (_Constrain_Bottom) p.y = std::min(p.y, r.yMax());
    mTransform_Child->transform().SetLocalPosition({p.x, p.y, 0});
}

}  // namespace Parallax
