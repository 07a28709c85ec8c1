/*
 * Does its work on enabling, so activating the object starts a showing, and HideLater's
 * deactivation readies it for the next one.
 */
#include "scoring/perfect.hpp"

#include "platform/core/random.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_image.hpp"

void Perfect::OnEnable() {
    if (!images.empty())
        if (auto* img = GetComponent<pf::UIImage>()) {
            img->sprite = images[pf::Random::Range(0, static_cast<int>(images.size()))];
            img->SetNativeSize();
        }
    // Runs even with no pictures or no image component, so the popup still goes away.
    StartRoutine(HideLater());
}

pf::Routine Perfect::HideLater() {
    co_await pf::Wait(2);
    sceneObject().SetActive(false);
}
