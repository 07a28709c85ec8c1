#include "progress/map_scene_contract.hpp"

#include <string_view>

#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"

namespace map_contract {

pf::SceneObject* At(const char* path) {
    const std::string_view p(path);
    const size_t slash = p.find('/');
    pf::SceneObject* root = pf::Find(std::string(p.substr(0, slash)));
    if (!root || slash == std::string_view::npos) return root;
    pf::Transform* child = root->transform().Find(p.substr(slash + 1));
    return child ? &child->sceneObject() : nullptr;
}

pf::SceneObject* Need(const char* path) {
    pf::SceneObject* o = At(path);
    PF_CHECK(o, std::string("the map scene lost \"") + path + "\"");
    return o;
}

std::string MissingInMapScene() {
    for (const char* path : kMapScene)
        if (!At(path)) return std::string("\"") + path + "\"";
    return "";
}

}  // namespace map_contract
