#include "field/ball.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/check.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/collision2d.hpp"

void ball::Start() {
    PF_CHECK(flight, "a ball started before the shot's flight was installed");
    flight->start(*this);
}

void ball::Update() {
    if (flight) flight->update(*this);
}

void ball::FixedUpdate() {
    if (flight) flight->fixedUpdate(*this);
}

void ball::OnTriggerEnter2D(pf::Collider2D& other) {
    if (flight) flight->contact(*this, other.sceneObject());
}

void ball::OnCollisionEnter2D(pf::Collision2D& collision) {
    if (flight && collision.gameObject) flight->contact(*this, *collision.gameObject);
}

pf::Vector3 ball::RestingPosition() {
    pf::Transform* parent = transform().parent();
    if (!animStarted || !parent || !std::isfinite(pushHome_.x)) return transform().position();
    return parent->TransformPoint(pushHome_);
}

bool ball::findInArray(const List& b, const pf::SceneObject* o) {
    return std::any_of(b.begin(), b.end(),
                       [o](const pf::Ref<pf::SceneObject>& r) { return r && r.get() == o; });
}
