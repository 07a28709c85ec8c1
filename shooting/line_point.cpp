/*
 * Puts a guide dot on the first waypoint, then slides it toward its next point frame by frame.
 */
#include "shooting/line_point.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/draw_line.hpp"

void LinePoint::Start() {
    pf::Transform& t = transform();
    pf::Vector2 w0 = DrawLine::waypoints[0];
    t.SetPosition({w0.x, w0.y, t.position().z});
    ++nextWayPoint;
}

void LinePoint::Update() {
    // The last dot of a leg has no successor to glide to.
    if (startPoint == nextPoint) {
        if (auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>()) sr->SetEnabled(false);
    }
    float dt = pf::Time::deltaTime();
    timeLerped += dt;
    pf::Transform& t = transform();
    pf::Vector3 at = t.position();
    // MoveTowards stops at `nextPoint` instead of passing it: at speed 5 a 0.02 s frame moves the
    // dot at most 0.1 units.
    pf::Vector2 to = pf::Vector2::MoveTowards(at, nextPoint, speed * dt);
    t.SetPosition({to.x, to.y, at.z});
}
