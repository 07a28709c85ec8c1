/*
 * Holds the hook table and the registry of snapshot fields, both built on first use, so static
 * initialisation order does not matter to callers. Snapshot calls each registered function afresh.
 */
#include "platform/sim/sim_hooks.hpp"

#include "platform/core/application.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/time.hpp"

namespace pf::sim {

namespace {
std::map<std::string, std::function<Json()>>& Fields() {
    static std::map<std::string, std::function<Json()>> f;
    return f;
}
}  // namespace

Hooks& GetHooks() {
    static Hooks h;
    return h;
}

void SetSnapshotField(const std::string& key, std::function<Json()> value) {
    Fields()[key] = std::move(value);
}
void RemoveSnapshotField(const std::string& key) {
    Fields().erase(key);
}

Json Snapshot() {
    Json j = Json::object();
    j["frame"] = Time::frameCount();
    j["time"] = Time::time();
    j["scene"] = SceneManager::activeSceneName();
    j["quit"] = Application::quitRequested();
    // Runs last, so a field registered as "time" replaces the built-in value.
    for (auto& [key, fn] : Fields()) j[key] = fn();
    return j;
}

}  // namespace pf::sim
