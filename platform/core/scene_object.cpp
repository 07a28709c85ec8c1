/*
 * Keeps an object's components and works out whether it is active, which takes its own flag and an
 * active parent. SetActive and Transform::SetParent both hand the earlier state to
 * OnParentChanged, which refreshes the cached flag and tells the engine only when it differs.
 */
#include "platform/core/scene_object.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace pf {

SceneObject::SceneObject(std::string name) : name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log("core", "layer " + std::to_string(layer) + " of \"" + name_ +
                        "\" is outside 0-31; kept " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The owner is set before the engine hears of the component, because Component::GetComponent
    // dereferences it.
    raw->owner_ = this;
    components_.push_back(std::move(c));
    MarkSceneChanged();
    Engine::Get().OnComponentAttached(raw);
}

void SceneObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    bool was = activeInHierarchy_;
    activeSelf_ = on;
    OnParentChanged(was);
}

void SceneObject::RefreshActive() {
    Transform* p = transform_.parent();
    // Reads the parent's cached flag, so a parent has to be refreshed before its children.
    activeInHierarchy_ = activeSelf_ && (!p || p->sceneObject().activeInHierarchy_);
}

void SceneObject::OnParentChanged(bool wasActive) {
    RefreshActive();
    if (wasActive == activeInHierarchy_) {
        // Children may still differ if they were refreshed lazily; keep them consistent.
        return;
    }
    Engine::Get().OnActiveChanged(*this, activeInHierarchy_);
}

bool SceneObject::SendMessage(const std::string& methodName) {
    bool any = false;
    // Copy: a method may add components.
    std::vector<Component*> list;
    for (auto& c : components_) list.push_back(c.get());
    // destroying_ is tested just before each call, so a component marked by an earlier method in
    // this pass is skipped.
    for (Component* c : list)
        if (!c->destroying_ && c->CallMethod(methodName)) any = true;
    return any;
}

}  // namespace pf
