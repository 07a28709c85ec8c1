#include "content/scenes/ui_kit.hpp"

#include "content/assets/assets.hpp"
#include "platform/core/engine.hpp"

namespace popfield::content {

pf::SceneObject* UiObject(pf::SceneObject* parent, const std::string& name, pf::Vector2 pos,
                          pf::Vector2 size) {
    pf::SceneObject* o = pf::CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* r = o->AddComponent<pf::UIRect>();
    r->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    return o;
}

pf::SceneObject* UiFill(pf::SceneObject* parent, const std::string& name) {
    pf::SceneObject* o = pf::CreateObject(name, parent ? &parent->transform() : nullptr);
    auto* r = o->AddComponent<pf::UIRect>();
    r->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    return o;
}

pf::UIImage* UiImage(pf::SceneObject* parent, const std::string& name, const std::string& sprite,
                     pf::Vector2 pos, pf::Vector2 size, pf::ImageType type) {
    pf::SceneObject* o = UiObject(parent, name, pos, size);
    auto* img = o->AddComponent<pf::UIImage>();
    img->sprite = SpriteNamed(sprite);
    img->type = type;
    img->preserveAspect = type == pf::ImageType::Simple;
    return img;
}

pf::UIText* UiLabel(pf::SceneObject* parent, const std::string& name, const std::string& text,
                    int fontSize, pf::Vector2 pos, pf::Vector2 size, pf::Color color,
                    bool outline) {
    pf::SceneObject* o = UiObject(parent, name, pos, size);
    auto* t = o->AddComponent<pf::UIText>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->outline = outline;
    t->outlineColor = {0.24f, 0.07f, 0.2f, 0.9f};
    t->shadow = true;
    t->raycastTarget = false;
    return t;
}

pf::UIButton* UiButton(pf::SceneObject* parent, const std::string& name, const std::string& sprite,
                       const std::string& label, pf::Vector2 pos, pf::Vector2 size) {
    pf::UIImage* img = UiImage(parent, name, sprite, pos, size);
    img->preserveAspect = false;
    auto* b = img->sceneObject().AddComponent<pf::UIButton>();
    b->targetGraphic = img;
    if (!label.empty())
        UiLabel(&img->sceneObject(), "Text", label, static_cast<int>(size.y * 0.42f), {0, 4}, size);
    return b;
}

pf::SceneObject* UiPopup(pf::SceneObject* canvas, const std::string& name, const std::string& title,
                         pf::Vector2 panelSize) {
    pf::SceneObject* popup = UiFill(canvas, name);
    auto* dim = popup->AddComponent<pf::UIImage>();
    dim->sprite = SpriteNamed("ui_shadow");
    dim->color = {1, 1, 1, 0.85f};
    pf::UIImage* panel = UiImage(popup, "Image", "ui_panel", {0, 0}, panelSize);
    panel->preserveAspect = false;
    UiLabel(&panel->sceneObject(), "Title", title, 46, {0, panelSize.y * 0.5f - 78},
            {panelSize.x - 120, 80});
    popup->SetActive(false);
    return popup;
}

}  // namespace popfield::content
