#pragma once
// A simulated body. The colliders on its object and on descendants without a nearer body become
// its shapes. Dynamic bodies never sleep and write their position and turn back into the
// transform after each step (z is kept); moving the transform moves the body (velocity kept).
// Disabling or removing the component (pf::Destroy) leaves the colliders static again.
// Unlike Box2D's default, the mass is a property (1 unless set), not derived from the shapes.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

class b2Body;

namespace pf {

class Collider2D;
namespace detail {
class PhysicsWorld;
}

enum class ForceMode2D { Force, Impulse };
enum class CollisionDetectionMode2D { Discrete, Continuous };

class Rigidbody2D final : public Component {
  public:
    ~Rigidbody2D() override;

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degPerSecond);
    // Force: acts during the next physics step only. Impulse: changes the velocity now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    // Kinematic bodies move by their velocity only; they touch dynamic bodies, never static ones.
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool on);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool on);
    float mass() const { return mass_; }
    void SetMass(float m);
    // Continuous keeps a fast body from passing through thin solid shapes (Box2D's bullet).
    CollisionDetectionMode2D collisionDetectionMode() const { return detection_; }
    void SetCollisionDetectionMode(CollisionDetectionMode2D m);

    // Where the simulation has the body (the transform's place until it takes part).
    Vector2 position() const;
    float rotation() const;  // degrees

    void OnEnable() final;
    void OnDisable() final;
    void OnDestroy() final;

  private:
    friend class detail::PhysicsWorld;
    void ApplyToBody();

    // Kept here while there is no Box2D body, and copied into it when it is made.
    Vector2 velocity_;
    float angularVelocity_ = 0;
    Vector2 force_;
    float gravityScale_ = 1;
    bool kinematic_ = false;
    bool freezeRotation_ = false;
    float mass_ = 1;
    CollisionDetectionMode2D detection_ = CollisionDetectionMode2D::Discrete;

    // Owned by the physics world.
    b2Body* body_ = nullptr;
    bool registered_ = false;
    bool pending_ = false;
    bool massDirty_ = false;
    size_t index_ = 0;
    std::vector<Collider2D*> colliders_;  // whose fixtures are on body_
    uint64_t syncedVersion_ = 0;
    Vector2 syncedPos_;
    float syncedAngle_ = 0;  // radians
};

}  // namespace pf
