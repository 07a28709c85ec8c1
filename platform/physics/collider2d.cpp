/*
 * Checks new collider settings and passes them on to the physics world, which holds the fixtures.
 * Offset, radius and size are validated first; bad input is logged and the old value stays. Shape
 * and trigger changes are stored and then marked pending through ShapeChanged, so no fixture is
 * touched inside the setter. A new material goes straight to the world instead. The enable,
 * disable and destroy hooks register and unregister the collider.
 */
#include "platform/physics/collider2d.hpp"

#include <cmath>
#include <string>

#include "platform/core/log.hpp"
#include "platform/physics/world.hpp"

namespace pf {

using detail::PhysicsWorld;

namespace {
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

Collider2D::~Collider2D() {
    // The engine unregisters through OnDisable/OnDestroy; this covers a component freed otherwise.
    if (registered_) PhysicsWorld::Get().UnregisterCollider(this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().RegisterCollider(this);
}

void Collider2D::OnDisable() {
    PhysicsWorld::Get().UnregisterCollider(this);
}

void Collider2D::OnDestroy() {
    PhysicsWorld::Get().UnregisterCollider(this);
}

void Collider2D::SetTrigger(bool on) {
    // A rebuild ends the collider's contacts and begins new ones, so setting the same value again
    // must not reach ShapeChanged.
    if (trigger_ == on) return;
    trigger_ = on;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 o) {
    if (!Finite(o)) {
        Log("physics", "offset of \"" + name() + "\" is not a number; kept");
        return;
    }
    if (o.x == offset_.x && o.y == offset_.y) return;
    offset_ = o;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& m) {
    // A NaN fails `>= 0`, so the negated test catches it as well as negatives; infinity passes
    // that test and needs isfinite.
    if (!(m.friction >= 0) || !(m.bounciness >= 0) || !std::isfinite(m.friction) ||
        !std::isfinite(m.bounciness)) {
        Log("physics", "material of \"" + name() + "\" needs friction and bounciness >= 0; kept");
        return;
    }
    material_ = m;
    PhysicsWorld::Get().MaterialChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return PhysicsWorld::FindAttached(*this);
}

void Collider2D::ShapeChanged() {
    PhysicsWorld::Get().MarkPending(this, true);
}

void CircleCollider2D::SetRadius(float r) {
    // Zero is accepted; negatives, NaN and infinity are not.
    if (!(r >= 0) || !std::isfinite(r)) {
        Log("physics", "radius " + std::to_string(r) + " of \"" + name() + "\" refused; kept " +
                           std::to_string(radius_));
        return;
    }
    if (r == radius_) return;
    radius_ = r;
    ShapeChanged();
}

void BoxCollider2D::SetSize(Vector2 s) {
    if (!(s.x >= 0) || !(s.y >= 0) || !Finite(s)) {
        Log("physics", "size (" + std::to_string(s.x) + ", " + std::to_string(s.y) + ") of \"" +
                           name() + "\" refused; kept");
        return;
    }
    if (s.x == size_.x && s.y == size_.y) return;
    size_ = s;
    ShapeChanged();
}

}  // namespace pf
