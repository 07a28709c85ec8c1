/*
 * Property values live in fields, so they can be set before a Box2D body exists; once there is
 * one, setters write to both, and velocity and pose are read from the body. OnEnable only
 * registers: PhysicsWorld makes the body later from these fields, in Prepare. Changes of type,
 * rotation lock or mass go through ApplyToBody, which puts them off while Box2D is locked.
 */
#include "platform/physics/rigidbody2d.hpp"

#include <cmath>
#include <string>

#include "platform/core/log.hpp"
#include "platform/physics/world.hpp"

namespace pf {

using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// The check keeps a component that never registered from creating the world through Get().
Rigidbody2D::~Rigidbody2D() {
    if (registered_) PhysicsWorld::Get().UnregisterBody(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().RegisterBody(this);
}

void Rigidbody2D::OnDisable() {
    PhysicsWorld::Get().UnregisterBody(this);
}

void Rigidbody2D::OnDestroy() {
    PhysicsWorld::Get().UnregisterBody(this);
}

// Steps change the body's velocity but not velocity_, which is stale until UnregisterBody copies
// the value back.
Vector2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!Finite(v)) {
        Log("physics", "velocity of \"" + name() + "\" is not a number; kept");
        return;
    }
    velocity_ = v;
    if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degPerSecond) {
    if (!std::isfinite(degPerSecond)) {
        Log("physics", "angular velocity of \"" + name() + "\" is not a number; kept");
        return;
    }
    angularVelocity_ = degPerSecond;
    if (body_) body_->SetAngularVelocity(degPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!Finite(force)) {
        Log("physics", "force on \"" + name() + "\" is not a number; ignored");
        return;
    }
    if (mode == ForceMode2D::Force) {
        // Calls add up until Step applies the sum and clears it.
        force_ += force;
    } else if (!kinematic_) {
        // An impulse of 6 on mass 2 adds 3 to the current velocity.
        SetVelocity(velocity() + force / mass_);
    }
}

void Rigidbody2D::SetGravityScale(float s) {
    if (!std::isfinite(s)) {
        Log("physics", "gravity scale of \"" + name() + "\" is not a number; kept");
        return;
    }
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetKinematic(bool on) {
    if (kinematic_ == on) return;
    kinematic_ = on;
    ApplyToBody();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
    if (freezeRotation_ == on) return;
    freezeRotation_ = on;
    ApplyToBody();
}

void Rigidbody2D::SetMass(float m) {
    // The negated test also catches NaN. Zero must not get in, as AddForce divides by mass_.
    if (!(m > 0) || !std::isfinite(m)) {
        Log("physics", "mass " + std::to_string(m) + " of \"" + name() + "\" refused; kept " +
                           std::to_string(mass_));
        return;
    }
    mass_ = m;
    ApplyToBody();
}

void Rigidbody2D::SetCollisionDetectionMode(CollisionDetectionMode2D m) {
    detection_ = m;
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : Vector2(transform().position());
}

float Rigidbody2D::rotation() const {
    // The body's angle can pass 360 degrees after full turns; PlanarAngle stays within -180 to
    // 180.
    float a = body_ ? body_->GetAngle() : detail::PlanarAngle(transform().rotation());
    return a * Mathf::Rad2Deg;
}

void Rigidbody2D::ApplyToBody() {
    if (!body_) return;
    auto& w = PhysicsWorld::Get();
    if (w.locked()) {
        // Nothing is lost: the fields hold the new values, and Prepare calls this again once
        // unlocked.
        w.MarkPending(this);
        return;
    }
    // Changing the type ends the body's contacts; Box2D reports them as ended.
    body_->SetType(kinematic_ ? b2_kinematicBody : b2_dynamicBody);
    body_->SetFixedRotation(freezeRotation_);
    body_->SetGravityScale(gravityScale_);
    body_->SetBullet(detection_ == CollisionDetectionMode2D::Continuous);
    // Last, because changing the type or rotation lock makes Box2D recompute the mass from the
    // shapes.
    w.ApplyMass(*this);
}

}  // namespace pf
