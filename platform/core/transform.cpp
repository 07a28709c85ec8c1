/*
 * Keeps local placement as the source of truth and derives world placement from it on demand.
 * Setters store a local value and call MarkDirty, which flags the whole subtree; the world getters
 * call UpdateWorld, which recomputes from the nearest clean ancestor down. World setters convert
 * into the parent's space and then go through the local setters. Hierarchy edits keep parent_ and
 * the parent's children_ in step and bump the scene revision.
 */
#include "platform/core/transform.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"

namespace pf {

namespace {
// Starts at the version a new transform holds, so the first bump gives 2 and is seen as a change.
uint64_t g_versionCounter = 1;
Vector3 Div(Vector3 a, Vector3 b) {
    // A zero divisor gives 0 instead of infinity or NaN, so a parent flattened on one axis yields
    // local 0 there.
    auto d = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::MarkDirty() {
    // A dirty transform has only dirty descendants (whoever cleans one cleans its ancestors
    // first), so the walk stops at the first dirty node. Its version was already bumped then.
    if (dirty_) return;
    // The whole subtree shares this one number.
    uint64_t v = ++g_versionCounter;
    // One stack for every call (the walk calls nothing else): a scroll marks hundreds of
    // transforms a step.
    static std::vector<Transform*> stack;
    stack.clear();
    stack.push_back(this);
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->dirty_ = true;
        t->worldVersion_ = v;
        for (Transform* c : t->children_)
            if (!c->dirty_) stack.push_back(c);
    }
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    if (parent_) {
        // Ancestors first: the lines below read the parent's cached world values directly. With an
        // unrotated parent at x 10 and scale 2, local x 1 lands at 10 + 2 * 1 = 12.
        parent_->UpdateWorld();
        worldPos_ = parent_->worldPos_ +
                    parent_->worldRot_ * Vector3::Scale(parent_->worldScale_, localPos_);
        worldRot_ = parent_->worldRot_ * localRot_;
        worldScale_ = Vector3::Scale(parent_->worldScale_, localScale_);
    } else {
        worldPos_ = localPos_;
        worldRot_ = localRot_;
        worldScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPos_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
    // Normalizing here stops repeated Rotate calls from building up rounding error in the length.
    localRot_ = q.normalized();
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPos_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRot_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    // UpdateWorld forms parent * local, so the parent's inverse goes on the left to cancel it.
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    UpdateWorld();
    return worldPos_ + worldRot_ * Vector3::Scale(worldScale_, local);
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    UpdateWorld();
    // Undoes TransformPoint in reverse order: offset, rotation, then scale. With an unrotated
    // transform at x 10 and scale 2, world x 12 gives (12 - 10) / 2 = 1.
    return Div(Quaternion::Inverse(worldRot_) * (world - worldPos_), worldScale_);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
    MarkSceneChanged();
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // Refuse cycles: an object cannot become a child of its own descendant.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;
    // World values are read while the old parent is still linked; after the detach they could no
    // longer be worked out from it.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    bool wasActive = owner_->activeInHierarchy();
    DetachFromParent();
    parent_ = newParent;
    if (newParent) newParent->children_.push_back(this);
    MarkSceneChanged();
    if (worldPositionStays) {
        if (newParent) {
            localPos_ = newParent->InverseTransformPoint(wp);
            localRot_ = (Quaternion::Inverse(newParent->rotation()) * wr).normalized();
            localScale_ = Div(ws, newParent->lossyScale());
        } else {
            localPos_ = wp;
            localRot_ = wr;
            localScale_ = ws;
        }
    }
    dirty_ = false;  // force the walk: the world placement is recomputed from the new parent
    MarkDirty();
    // Comes last, so whatever the engine runs on an activity change sees the finished link and
    // placement.
    owner_->OnParentChanged(wasActive);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int i) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // The index counts places after this child was taken out. Moving A to 1 in A, B, C inserts
    // into B, C and gives B, A, C. Negative values become 0 and large ones, as from
    // SetAsLastSibling, mean the end.
    size_t at = std::min(static_cast<size_t>(std::max(i, 0)), sib.size());
    sib.insert(sib.begin() + static_cast<std::ptrdiff_t>(at), this);
    MarkSceneChanged();
}

// Takes the first child of the right name at each level and never backtracks: if two children are
// called "a" and only the second has "b", "a/b" gives null. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

// A transform counts as a child of itself, since the walk starts at this.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

}  // namespace pf
