#pragma once
// Collision shapes. A collider takes part in physics while its component is enabled and its
// object is active. It belongs to the nearest Rigidbody2D on its object or an ancestor; without
// one it is a static body that follows its transform (synced before each step and each query).
// Shapes scale with the transform's lossyScale (a circle with the larger of x and y); changing a
// shape, the trigger flag or the offset rebuilds it (the contacts it had end, new ones begin).
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class b2Fixture;

namespace pf {

class Rigidbody2D;
class Transform;
namespace detail {
class PhysicsWorld;
}

// Friction and bounciness are mixed per contact as Box2D does: sqrt(f1 f2) and max(b1, b2).
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
};

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool on);
    // In the object's own space, before scaling.
    Vector2 offset() const { return offset_; }
    void SetOffset(Vector2 o);
    // Layers (a mask) whose colliders this one never makes contact with, whatever the layer
    // matrix says; queries still find it. Taken up at the next step.
    uint32_t excludeLayers() const { return excludeLayers_; }
    void SetExcludeLayers(uint32_t mask) { excludeLayers_ = mask; }
    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& m);
    // The enabled Rigidbody2D on this object or the nearest ancestor; none for a static collider.
    Rigidbody2D* attachedRigidbody() const;
    // Rises with every collider made: queries break ties in this order, never in the order of
    // Box2D's tree (which any other collider, anywhere, reshapes).
    uint64_t creationSerial() const { return serial_; }

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  protected:
    enum class Kind { Circle, Box };
    explicit Collider2D(Kind kind) : kind_(kind) {}
    // The shape changed: rebuilt before the next step or query.
    void ShapeChanged();

  private:
    friend class detail::PhysicsWorld;

    static uint64_t NextSerial() {
        static uint64_t next = 0;
        return ++next;
    }

    Kind kind_;
    uint64_t serial_ = NextSerial();
    bool trigger_ = false;
    uint32_t excludeLayers_ = 0;
    Vector2 offset_;
    PhysicsMaterial2D material_;

    // Owned by the physics world.
    b2Fixture* fixture_ = nullptr;
    bool ownsBody_ = false;            // a static body of its own
    Rigidbody2D* attached_ = nullptr;  // whose body holds the fixture
    bool registered_ = false;
    bool pending_ = false;  // rebuild before the next step or query
    bool shapeDirty_ = false;
    size_t index_ = 0;          // in the world's list
    int layer_ = 0;             // as the contact filter saw it
    uint32_t excludeSeen_ = 0;  // likewise
    uint64_t syncedVersion_ = 0;
    const Transform* syncedParent_ = nullptr;
    Vector3 syncedScale_;
    Quaternion syncedRotation_;  // and its planar angle, to spare the trigonometry
    float syncedAngle_ = 0;
    Vector2 relPos_;  // placement in the body, when on another object's body
    float relAngle_ = 0;
};

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() : Collider2D(Kind::Circle) {}
    explicit CircleCollider2D(float radius) : Collider2D(Kind::Circle), radius_(radius) {}
    float radius() const { return radius_; }
    void SetRadius(float r);

  private:
    float radius_ = 0.5f;
};

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() : Collider2D(Kind::Box) {}
    explicit BoxCollider2D(Vector2 size) : Collider2D(Kind::Box), size_(size) {}
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s);

  private:
    Vector2 size_{1, 1};
};

}  // namespace pf
