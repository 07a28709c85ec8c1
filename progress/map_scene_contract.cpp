#include "progress/map_scene_contract.hpp"

#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"

namespace map_contract {

pf::SceneObject* At(const char* path) {
    return pf::FindPath(path);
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
