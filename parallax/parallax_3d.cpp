/*
 * Shifts a world-space child, or swings a camera, by the current view direction. Both components
 * register with Parallax_Manager when enabled and unregister when disabled; in between, its Update
 * hands them the direction through UpdateLayer. Poses are recomputed from a reference, not added
 * to the last result, so offsets do not pile up.
 */
#include "parallax/parallax_3d.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"

namespace Parallax {

void Parallax_3DObject::OnEnable() {
    if (transform().childCount() != 1) {
        pf::Log("parallax", "Layer " + name() + " needs to have 1 child");
        return;
    }
    mTransform = &transform();
    mTransform_Child = transform().GetChild(0);
    registered_ = true;
    Parallax_Manager::singleton()->RegisterLayer(this);
}

void Parallax_3DObject::OnDisable() {
    // OnEnable leaves the flag false when it refuses the layer, so there is nothing to undo.
    if (!registered_) return;
    registered_ = false;
    Parallax_Manager::Unregister(this);
}

void Parallax_3DObject::UpdateLayer(Vector2 dir) {
    pf::Camera* cam = pf::Camera::main();
    // The child may have been destroyed since: it must still be ours.
    if (!cam || transform().childCount() != 1 || transform().GetChild(0) != mTransform_Child)
        return;
    const Vector3 camPos = cam->transform().position();
    const Vector3 p = mTransform->position();
    // q lies one unit beyond p on the line from the camera. _DepthFactor shifts it on screen by a
    // different amount than p, and the turn from p-q to p2-q2 becomes the child's tilt.
    const Vector3 q = p + (p - camPos).normalized();
    const Vector3 sp = cam->WorldToScreenPoint(p), sq = cam->WorldToScreenPoint(q);
    const Vector3 s = Vector3{dir.x, dir.y, 0} * (ScreenDpi() / 100.0f);
    const Vector3 p2 = cam->ScreenToWorldPoint(sp + s * _Depth);
    const Vector3 q2 = cam->ScreenToWorldPoint(sq + s * (_Depth + _DepthFactor));
    mTransform_Child->SetPosition(p2);
    const Quaternion from = LookRotation(q - p), to = LookRotation(q2 - p2);
    const Quaternion r = to * Quaternion::Inverse(from);
    mTransform_Child->SetRotation(LookRotation(r * mTransform->forward(), mTransform->up()));
}

void Parallax_3DCamera::OnEnable() {
    mTransform = &transform();
    mCameraInitialRot = transform().localRotation();
    mCameraInitialPos = transform().localPosition();
    mAspectRatio = static_cast<float>(pf::Screen::width()) /
                   static_cast<float>(std::max(1, pf::Screen::height()));
    Parallax_Manager::singleton()->RegisterLayer(this);
}

void Parallax_3DCamera::OnDisable() {
    Parallax_Manager::Unregister(this);
}

void Parallax_3DCamera::UpdateLayer(Vector2 v) {
    const Quaternion& R0 = mCameraInitialRot;
    // o runs from the pivot to the camera. With v zero it is _Depth straight back, which cancels
    // the forward step below and gives the rest position; v.x 0.5, _Extends.x 2 and aspect 1.5
    // move the camera 1.5 sideways.
    const Vector3 o = R0 * Vector3{v.x * _Extends.x * mAspectRatio, v.y * _Extends.y, -_Depth};
    mTransform->SetLocalPosition(mCameraInitialPos + (R0 * Vector3::forward()) * _Depth + o);
    mTransform->SetLocalRotation(LookRotation(-o));
}

}  // namespace Parallax
