#pragma once
// Small builders for the scenes' screen UI: panels, labels, buttons, all in the 720 x 1280
// reference layout (origin at the centre of the parent, y up).
#include <functional>
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace popfield::content {

// A UI object under `parent`, centred at `pos` with `size`.
pf::SceneObject* UiObject(pf::SceneObject* parent, const std::string& name, pf::Vector2 pos,
                          pf::Vector2 size);
// Stretched over the whole parent.
pf::SceneObject* UiFill(pf::SceneObject* parent, const std::string& name);
pf::UIImage* UiImage(pf::SceneObject* parent, const std::string& name, const std::string& sprite,
                     pf::Vector2 pos, pf::Vector2 size, pf::ImageType type = pf::ImageType::Simple);
pf::UIText* UiLabel(pf::SceneObject* parent, const std::string& name, const std::string& text,
                    int fontSize, pf::Vector2 pos, pf::Vector2 size,
                    pf::Color color = pf::Color::white(), bool outline = true);
// A button with a picture and an optional label.
pf::UIButton* UiButton(pf::SceneObject* parent, const std::string& name, const std::string& sprite,
                       const std::string& label, pf::Vector2 pos, pf::Vector2 size);
// A popup: a dimmed backdrop over the screen, a panel with a ribbon title; hidden.
pf::SceneObject* UiPopup(pf::SceneObject* canvas, const std::string& name, const std::string& title,
                         pf::Vector2 panelSize = {600, 700});

}  // namespace popfield::content
