/*
 * Keeps a list of the enabled cameras and converts between output pixels and world units. The list
 * follows OnEnable and OnDisable, so main() searches cameras in the order they were enabled.
 * ViewHalfHeight settles the scale, and the visible rectangle and both point conversions derive
 * from it and the camera's position, which keeps them consistent with each other.
 */
#include "platform/render/camera.hpp"

#include <algorithm>

#include "platform/core/scene_object.hpp"
#include "platform/render/screen.hpp"

namespace pf {

namespace {
std::vector<Camera*>& Cameras() {
    // Never freed: objects torn down at exit may still unregister.
    static auto* v = new std::vector<Camera*>();
    return *v;
}
}  // namespace

void Camera::OnEnable() {
    Cameras().push_back(this);
}
void Camera::OnDisable() {
    auto& v = Cameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
    auto& v = Cameras();
    for (Camera* c : v)
        if (c->sceneObject().CompareTag("MainCamera")) return c;
    return v.empty() ? nullptr : v.front();
}

float Camera::ViewHalfHeight(int w, int h) const {
    w = std::max(w, 1);
    h = std::max(h, 1);
    float half = std::max(orthographicSize, 0.01f);
    // Grows the view until the play area fits: with 8 units on 720 x 1600, 4 * 1600 / 720 = 8.89
    // replaces the default 7.11, while 1280 x 720 needs 2.25 and keeps 7.11.
    if (playAreaWidth > 0)
        half = std::max(half, playAreaWidth * 0.5f * static_cast<float>(h) / static_cast<float>(w));
    return half;
}

Rect Camera::ViewRect(int w, int h) const {
    float hh = ViewHalfHeight(w, h);
    float hw = hh * static_cast<float>(std::max(w, 1)) / static_cast<float>(std::max(h, 1));
    Vector3 p = transform().position();
    return {p.x - hw, p.y - hh, 2 * hw, 2 * hh};
}
Rect Camera::ViewRect() const {
    return ViewRect(Screen::width(), Screen::height());
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s, int w, int h) const {
    float ppu = PixelsPerUnit(w, h);
    Vector3 p = transform().position();
    // Both spaces have y up, so no axis is flipped; the centre pixel maps to the camera's own x
    // and y.
    return {p.x + (s.x - w * 0.5f) / ppu, p.y + (s.y - h * 0.5f) / ppu, p.z + s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 wp, int w, int h) const {
    float ppu = PixelsPerUnit(w, h);
    Vector3 p = transform().position();
    return {(wp.x - p.x) * ppu + w * 0.5f, (wp.y - p.y) * ppu + h * 0.5f, wp.z - p.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ScreenToWorldPoint(s, Screen::width(), Screen::height());
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return WorldToScreenPoint(w, Screen::width(), Screen::height());
}

}  // namespace pf
