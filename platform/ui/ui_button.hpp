#pragma once
// Buttons: a press on the button's rectangle and a release on it clicks it. The actions are
// functions or (component, method name) pairs called through Component::CallMethod, so a
// scene can bind buttons to the game's components by name. While held the button darkens and
// shrinks a little.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/ui_graphic.hpp"

namespace pf {

class UIEvent {
  public:
    void AddListener(std::function<void()> fn);
    void AddListener(Component* target, std::string method);
    void RemoveAllListeners() { actions_.clear(); }
    int listenerCount() const { return static_cast<int>(actions_.size()); }
    // In order. A destroyed target is skipped; a method the target does not have is logged.
    void Invoke();

  private:
    struct Action {
        std::function<void()> fn;
        Ref<Component> target;
        std::string method;
        bool bound = false;  // a (component, method) pair
    };
    std::vector<Action> actions_;
};

class UIButton : public Component {
  public:
    UIEvent onClick;
    bool interactable = true;
    Color normalColor = Color::white();
    Color pressedColor{0.72f, 0.72f, 0.72f, 1};
    Color disabledColor{0.65f, 0.65f, 0.65f, 0.6f};
    float pressedScale = 0.94f;
    // What darkens; none: the image (or other graphic) on the same object.
    Ref<UIGraphic> targetGraphic;
    UIGraphic* graphic() const;

    // Pressed and the pointer still on it.
    bool isHeld() const;
    // What a release on it does: the actions, when interactable and active.
    void Click();
    Color CurrentTint() const;
};

}  // namespace pf
