#pragma once
// What one popup does beyond what every popup's `AnimationManager` does (the opening swish, the
// click, closing and hiding): its opening step, the end of its opening animation, its main button
// and its close button. The table of popups (popup_behaviours.cpp) gives each popup name its
// behaviour, each in its own small unit; a popup built under a name the table lacks fails a check
// when it is built, instead of opening with no behaviour at all.
#include <string>
#include <string_view>

#include "platform/core/scene_object.hpp"

class AnimationManager;

struct PopupBehaviour {
    void (*opened)(AnimationManager&) = nullptr;    // when shown, after the opening swish
    void (*finished)(AnimationManager&) = nullptr;  // at the end of the opening animation
    // Its main button, after the click; without one the button only requests an interstitial.
    void (*play)(AnimationManager&) = nullptr;
    // Its close button, after the click and before the popup hides.
    void (*closed)(AnimationManager&) = nullptr;
};

// The behaviour of the popup named `popup`, or null when the table has no such popup.
const PopupBehaviour* FindPopupBehaviour(std::string_view popup);
// The same for a popup being built: a name the table lacks fails a check naming it, and the
// popup then has no behaviour of its own.
const PopupBehaviour& PopupBehaviourOf(const std::string& popup);

namespace popup {
// The star slots "Image/Star1" ... "Image/Star3": the first `shown` of them shown.
void ShowStarSlots(pf::SceneObject& popup, int shown);
// The child at `path` ("Image/Scores"), or null.
pf::SceneObject* Child(pf::SceneObject& o, const std::string& path);
}  // namespace popup
