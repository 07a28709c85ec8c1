/*
 * Keeps the registered scene builders and switches between them, at once or at the end of a frame.
 * LoadScene only notes a name and LoadSceneAsync only queues an operation; a FrameEnd hook, added
 * by the first Register, advances the queue and makes at most one switch per run through
 * LoadSceneNow. The registry is shared by all of these.
 */
#include "platform/core/scene.hpp"

#include <map>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"

namespace pf {

namespace {
struct Registry {
    std::map<std::string, SceneManager::Builder> scenes;
    std::map<std::string, std::string> aliases;
    std::string active;
    std::string pending;  // LoadScene this frame
    std::vector<std::shared_ptr<SceneLoadOperation>> async;
    bool installed = false;
};
Registry& R() {
    static Registry r;
    return r;
}
std::string Resolve(const std::string& name) {
    // A single step: an alias that points to another alias is not followed further, and an alias
    // hides a scene of the same name.
    auto it = R().aliases.find(name);
    return it == R().aliases.end() ? name : it->second;
}
// Background loads climb to 0.9 in this many frames, then wait for activation.
constexpr float kProgressPerFrame = 0.3f;
}  // namespace

void SceneManager::Register(const std::string& name, Builder build) {
    R().scenes[name] = std::move(build);
    Install();
}

void SceneManager::RegisterAlias(const std::string& alias, const std::string& name) {
    R().aliases[alias] = name;
}

bool SceneManager::Has(const std::string& name) {
    return R().scenes.count(Resolve(name)) != 0;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!Has(name)) {
        Log("core", "no scene named \"" + name + "\"");
        return false;
    }
    // A second request before the hook runs replaces the first.
    R().pending = Resolve(name);
    return true;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!Has(name)) {
        Log("core", "no scene named \"" + name + "\"");
        return nullptr;
    }
    auto op = std::make_shared<SceneLoadOperation>();
    op->name_ = Resolve(name);
    R().async.push_back(op);
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!Has(name)) {
        Log("core", "no scene named \"" + name + "\"");
        return false;
    }
    std::string real = Resolve(name);
    R().active = real;
    // Held as a copy, so registering the same name again during the switch leaves this builder
    // intact.
    auto build = R().scenes[real];
    Engine::Get().SwitchScene(build);
    return true;
}

const std::string& SceneManager::activeSceneName() {
    return R().active;
}

void SceneManager::Install() {
    if (R().installed) return;
    R().installed = true;
    Engine::Get().AddHook(EnginePhase::FrameEnd, [] {
        auto& r = R();
        for (auto& op : r.async) {
            // Progress goes 0.3, 0.6, 0.9, so a load can activate in the third run of the hook.
            if (op->progress_ < 0.9f)
                op->progress_ = std::min(0.9f, op->progress_ + kProgressPerFrame);
        }
        std::string next;
        std::shared_ptr<SceneLoadOperation> finished;
        for (size_t i = 0; i < r.async.size(); ++i) {
            auto& op = r.async[i];
            if (op->progress_ >= 0.9f && op->allowSceneActivation) {
                finished = op;
                // Only the first ready operation is taken; others that are ready stay queued for a
                // later frame.
                r.async.erase(r.async.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        if (!r.pending.empty()) {
            // A plain LoadScene goes before a background load. The name is cleared before the
            // switch, so a request made while the scene is built survives until the next run.
            next = r.pending;
            r.pending.clear();
        } else if (finished) {
            next = finished->name_;
        }
        if (next.empty()) return;
        LoadSceneNow(next);
        if (finished) {
            finished->progress_ = 1;
            finished->done_ = true;
        }
    });
}

void SceneManager::ResetState() {
    // `installed` stays set, so a later Register adds no second hook.
    R().active.clear();
    R().pending.clear();
    R().async.clear();
}

}  // namespace pf
