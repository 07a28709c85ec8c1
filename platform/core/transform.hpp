#pragma once
// Position, rotation and scale of a scene object, local to its parent, and the hierarchy.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace pf {

class SceneObject;

// Bumped whenever a hierarchy, a tag or a component list changes anywhere: lets game code keep
// results drawn from the scene until the scene changes.
inline std::uint64_t& SceneRevisionCounter() {
    static std::uint64_t revision = 0;
    return revision;
}
inline std::uint64_t SceneRevision() {
    return SceneRevisionCounter();
}
inline void MarkSceneChanged() {
    ++SceneRevisionCounter();
}

class Transform {
  public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& sceneObject() const { return *owner_; }

    // Local values, relative to the parent.
    Vector3 localPosition() const { return localPos_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRot_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRot_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    // World values.
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    // World scale as the product of the scales up the hierarchy (rotation ignored).
    Vector3 lossyScale() const;

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(Vector3 worldDelta) { SetPosition(position() + worldDelta); }
    // Turns by Euler angles in degrees about the object's own axes.
    void Rotate(Vector3 eulerDeg) { SetLocalRotation(localRot_ * Quaternion::Euler(eulerDeg)); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 dir) const { return rotation() * dir; }
    Vector3 InverseTransformDirection(Vector3 dir) const {
        return Quaternion::Inverse(rotation()) * dir;
    }

    // Hierarchy. Children keep their order; a new child goes last.
    Transform* parent() const { return parent_; }
    // With worldPositionStays the object keeps its world position, rotation and scale;
    // otherwise it keeps its local values under the new parent.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    // A descendant by a path of names separated by '/', inactive ones included.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;

    // Bumped whenever the world placement may have changed (also through an ancestor), so
    // that physics can sync only what moved.
    uint64_t worldVersion() const { return worldVersion_; }

  private:
    friend class Engine;
    void MarkDirty();
    void UpdateWorld() const;
    void DetachFromParent();

    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPos_{};
    Quaternion localRot_{};
    Vector3 localScale_{1, 1, 1};

    mutable bool dirty_ = true;
    mutable Vector3 worldPos_{};
    mutable Quaternion worldRot_{};
    mutable Vector3 worldScale_{1, 1, 1};
    uint64_t worldVersion_ = 1;
};

}  // namespace pf
