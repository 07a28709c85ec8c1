#pragma once
// Small builders for the scenes' screen UI: panels, labels, buttons, all in the 720 x 1280
// reference layout (origin at the centre of the parent, y up). Each takes a definition struct,
// so a call reads as its values: UiLabel(panel, {.name = "Title", .text = "Paused", ...}).
#include <string>

#include "platform/core/math.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/ui/ui_button.hpp"
#include "platform/ui/ui_image.hpp"
#include "platform/ui/ui_rect.hpp"
#include "platform/ui/ui_text.hpp"

namespace popfield::content {

// Smallest side of anything a finger presses: 48 dp on the 360 dp wide reference screen.
inline constexpr float kMinTouch = 96;

struct ImageDef {
    std::string name{};
    std::string sprite{};
    pf::Vector2 pos{0, 0};
    pf::Vector2 size{100, 100};
    pf::ImageType type = pf::ImageType::Simple;
    bool raycastTarget = true;
};

struct LabelDef {
    std::string name{};
    std::string text{};
    int fontSize = 32;
    pf::Vector2 pos{0, 0};
    pf::Vector2 size{200, 50};
    pf::Color color = pf::Color::white();
    bool outline = true;  // light text over pictures; dark text on the cream panel goes without
};

struct ButtonDef {
    std::string name{};
    std::string sprite = "ui_button";
    std::string label{};  // none: a picture-only button
    pf::Vector2 pos{0, 0};
    pf::Vector2 size{280, 100};
};

struct PopupDef {
    std::string name{};
    std::string title{};
    pf::Vector2 panelSize{600, 700};
};

// A UI object under `parent`, centred at `pos` with `size`.
pf::SceneObject* UiObject(pf::SceneObject* parent, const std::string& name, pf::Vector2 pos,
                          pf::Vector2 size);
// Stretched over the whole parent.
pf::SceneObject* UiFill(pf::SceneObject* parent, const std::string& name);
pf::UIImage* UiImage(pf::SceneObject* parent, const ImageDef& def);
pf::UIText* UiLabel(pf::SceneObject* parent, const LabelDef& def);
// A button with a picture and an optional label.
pf::UIButton* UiButton(pf::SceneObject* parent, const ButtonDef& def);
// A popup: a dimmed backdrop over the screen, a panel "Image" with a ribbon title; hidden.
pf::SceneObject* UiPopup(pf::SceneObject* canvas, const PopupDef& def);
// On a screen taller than the reference the overlay grows above and below it; an element placed
// by the reference's centre stays there. Pinned, it keeps its distance from the top or bottom
// edge instead (a HUD bar, the buttons along the bottom).
enum class Edge { Top, Bottom };
void PinToEdge(pf::SceneObject& element, Edge edge);

// The panel "Image" of a popup made by UiPopup.
pf::SceneObject* PopupPanel(pf::SceneObject* popup);

}  // namespace popfield::content
