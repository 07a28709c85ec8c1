/*
 * Runs a button's click actions and picks its look. UI::ProcessInput calls Click on a release over
 * the pressed button, and Click passes the work to UIEvent::Invoke; drawing reads CurrentTint and
 * tints the graphic that graphic() finds. The held state lives in the UI, not here, so at most one
 * button is held at a time.
 */
#include "platform/ui/ui_button.hpp"

#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui.hpp"
#include "platform/ui/ui_image.hpp"

namespace pf {

void UIEvent::AddListener(std::function<void()> fn) {
    Action a;
    a.fn = std::move(fn);
    actions_.push_back(std::move(a));
}

void UIEvent::AddListener(Component* target, std::string method) {
    Action a;
    a.target = target;
    a.method = std::move(method);
    // Lets Invoke tell a pair whose target is gone from a plain function.
    a.bound = true;
    actions_.push_back(std::move(a));
}

void UIEvent::Invoke() {
    // Copy: an action may change the listeners (or destroy the button).
    const auto actions = actions_;
    for (const Action& a : actions) {
        if (!a.bound) {
            if (a.fn) a.fn();
            continue;
        }
        Component* c = a.target.get();
        if (!c) continue;
        if (!c->CallMethod(a.method))
            Log("ui", "button action: '" + c->name() + "' has no method '" + a.method + "'");
    }
}

UIGraphic* UIButton::graphic() const {
    if (UIGraphic* g = targetGraphic.get()) return g;
    if (auto* img = GetComponent<UIImage>()) return img;
    return GetComponent<UIGraphic>();
}

bool UIButton::isHeld() const {
    return UI::heldButton() == this;
}

void UIButton::Click() {
    if (!interactable || !isActiveAndEnabled()) return;
    onClick.Invoke();
}

Color UIButton::CurrentTint() const {
    // Disabled wins over held: a button switched off while pressed shows the disabled colour at
    // once.
    if (!interactable) return disabledColor;
    return isHeld() ? pressedColor : normalColor;
}

}  // namespace pf
