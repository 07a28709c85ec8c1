#include "ui/auto_destroy.hpp"

#include "platform/core/scene_object.hpp"

void AutoDestroy::OnEnable() {
    // Shown again before it hid: the 3 s count from now, not from the first showing.
    CancelInvoke();
    pf::Ref<AutoDestroy> self(this);
    Invoke(
        [self] {
            if (self) self->Hide();
        },
        kDelay);
}

void AutoDestroy::Hide() {
    sceneObject().SetActive(false);
}
