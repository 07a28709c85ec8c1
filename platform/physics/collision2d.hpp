#pragma once
// What a contact hook receives. Pointers are valid during the call only.
#include <vector>

#include "platform/core/math.hpp"

namespace pf {

class Collider2D;
class Rigidbody2D;
class SceneObject;

struct Collision2D {
    Collider2D* collider = nullptr;       // the other object's collider
    Collider2D* otherCollider = nullptr;  // this object's collider
    Rigidbody2D* rigidbody = nullptr;     // the other collider's rigid body, none if static
    SceneObject* gameObject = nullptr;    // the other object
    Vector2 relativeVelocity;             // the other body's velocity minus this one's
    std::vector<Vector2> contacts;        // world contact points (none on exit)
};

}  // namespace pf
