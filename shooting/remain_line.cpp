/*
 * Keeps a two-point line centred on x = 0, with one setter behind both the shortening and the
 * reset.
 */
#include "shooting/remain_line.hpp"

#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"

void RemainLine::Start() {
    line_ = sceneObject().GetComponent<pf::LineRenderer>();
    // The line's height was tuned for the two screen sizes the game was laid out on.
    if (pf::Camera* cam = pf::Camera::main()) {
        if (cam->orthographicSize == 5.0f)
            transform().SetPosition({0, 5.8f, 0});
        else if (cam->orthographicSize == 6.0f)
            transform().SetPosition({0, 6.7f, 0});
    }
    // Comes after the height is set, because the ends take their y from the transform.
    ResetLine();
}

void RemainLine::UpdateLine(float step) {
    // Measured from the full length, so steps do not add up: step 2 gives ends at -7 and 7.
    SetEnds(kHalfLength - step / 2);
}

void RemainLine::ResetLine() {
    SetEnds(kHalfLength);
}

void RemainLine::SetEnds(float halfLength) {
    if (!line_) return;
    float y = transform().position().y;
    if (line_->positionCount() < 2) line_->SetPositionCount(2);
    line_->SetPosition(0, {-halfLength, y, 0});
    line_->SetPosition(1, {halfLength, y, 0});
}
