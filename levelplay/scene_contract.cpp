#include "levelplay/scene_contract.hpp"

#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"

namespace scene_contract {

pf::SceneObject* At(const char* path) {
    return pf::FindPath(path);
}

pf::SceneObject* Need(const char* path) {
    pf::SceneObject* o = At(path);
    PF_CHECK(o, std::string("the scene lost \"") + path + "\"");
    return o;
}

std::string MissingInGameScene() {
    for (const char* path : kGameScene)
        if (!At(path)) return std::string("\"") + path + "\"";
    return "";
}

}  // namespace scene_contract
