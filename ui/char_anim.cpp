/*
 * Finds the animation on its own object unless one was assigned.
 */
#include "ui/char_anim.hpp"

#include "platform/core/scene_object.hpp"

void CharAnim::Awake() {
    if (!anim) anim = sceneObject().GetComponent<pf::Animation>();
    BindMethod("Idle", [this] { Idle(); });
}
