/*
 * Builds screen UI in layers: UiObject and UiFill create an object with its rect, and the image,
 * label, button and popup builders add their parts on top. The builders return what they attached,
 * so a caller can still change what a definition doesn't cover. PinToEdge comes last, on an
 * element already placed by its centre.
 */
#include "content/scenes/ui_kit.hpp"

#include "content/assets/assets.hpp"
#include "platform/core/engine.hpp"

namespace popfield::content {

namespace {
const pf::Color kTitleOutline{0.24f, 0.07f, 0.2f, 0.9f};
}  // namespace

pf::SceneObject* UiObject(pf::SceneObject* parent, const std::string& name, pf::Vector2 pos,
                          pf::Vector2 size) {
    pf::SceneObject* o = pf::CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* r = o->AddComponent<pf::UIRect>();
    r->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return o;
}

// Anchors at opposite corners with a zero size give the parent's own rect, and keep following it
// when it changes.
pf::SceneObject* UiFill(pf::SceneObject* parent, const std::string& name) {
    pf::SceneObject* o = pf::CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* r = o->AddComponent<pf::UIRect>();
    r->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return o;
}

pf::UIImage* UiImage(pf::SceneObject* parent, const ImageDef& def) {
    pf::SceneObject* o = UiObject(parent, def.name, def.pos, def.size);
    auto* img = o->AddComponent<pf::UIImage>();
    img->sprite = SpriteNamed(def.sprite);
    img->type = def.type;
    // A sliced picture is meant to stretch to its box, so only a simple one keeps its proportions.
    img->preserveAspect = def.type == pf::ImageType::Simple;
    img->raycastTarget = def.raycastTarget;
    return img;
}

pf::UIText* UiLabel(pf::SceneObject* parent, const LabelDef& def) {
    pf::SceneObject* o = UiObject(parent, def.name, def.pos, def.size);
    auto* t = o->AddComponent<pf::UIText>();
    t->text = def.text;
    t->fontSize = def.fontSize;
    t->color = def.color;
    t->outline = def.outline;
    t->outlineColor = kTitleOutline;
    t->shadow = true;
    t->raycastTarget = false;
    return t;
}

pf::UIButton* UiButton(pf::SceneObject* parent, const ButtonDef& def) {
    pf::UIImage* img =
        UiImage(parent, {.name = def.name, .sprite = def.sprite, .pos = def.pos, .size = def.size});
    // UiImage has just turned this on for the default Simple type; with it off, the picture fills
    // the whole button.
    img->preserveAspect = false;
    auto* b = img->sceneObject().AddComponent<pf::UIButton>();
    b->targetGraphic = img;
    if (!def.label.empty())
        UiLabel(&img->sceneObject(), {.name = "Text",
                                      .text = def.label,
                                      .fontSize = static_cast<int>(def.size.y * 0.42f),
                                      .pos = {0, 4},
                                      .size = def.size});
    return b;
}

pf::SceneObject* UiPopup(pf::SceneObject* canvas, const PopupDef& def) {
    pf::SceneObject* popup = UiFill(canvas, def.name);
    auto* dim = popup->AddComponent<pf::UIImage>();
    dim->sprite = SpriteNamed("ui_shadow");
    dim->color = {1, 1, 1, 0.85f};
    pf::UIImage* panel =
        UiImage(popup, {.name = "Image", .sprite = "ui_panel", .size = def.panelSize});
    panel->preserveAspect = false;
    // With the default 600 by 700 panel the title sits at y 272, in a box 480 wide.
    UiLabel(&panel->sceneObject(), {.name = "Title",
                                    .text = def.title,
                                    .fontSize = 46,
                                    .pos = {0, def.panelSize.y * 0.5f - 78},
                                    .size = {def.panelSize.x - 120, 80}});
    popup->SetActive(false);
    return popup;
}

// Relies on the child name "Image" that UiPopup gives the panel; a null popup or no such child
// returns null.
pf::SceneObject* PopupPanel(pf::SceneObject* popup) {
    pf::Transform* t = popup ? popup->transform().Find("Image") : nullptr;
    return t ? &t->sceneObject() : nullptr;
}

// Call it once per element, as the shift of 640 is applied to the current position each time. A
// bar at y 606 pinned to the top gets 606 - 640 = -34, which is 34 below the edge. Horizontal
// anchors stay as they are.
void PinToEdge(pf::SceneObject& element, Edge edge) {
    auto* r = element.GetComponent<pf::UIRect>();
    if (!r) return;
    constexpr float kHalfReference = 640;  // half the reference height
    const float y = edge == Edge::Top ? 1.0f : 0.0f;
    pf::Vector2 p = r->anchoredPosition();
    p.y += edge == Edge::Top ? -kHalfReference : kHalfReference;
    r->SetAnchors({r->anchorMin().x, y}, {r->anchorMax().x, y});
    r->SetAnchoredPosition(p);
}

}  // namespace popfield::content
