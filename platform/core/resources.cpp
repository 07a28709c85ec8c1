#include "platform/core/resources.hpp"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <sstream>

#include "platform/core/engine.hpp"
#include "platform/core/file_text.hpp"
#include "platform/core/log.hpp"

namespace pf {

namespace {
struct Store {
    std::string root = ".";
    std::string levelsDir;
    std::map<std::string, std::string> texts;
    std::map<std::string, Template> templates;
};
Store& S() {
    static Store s;
    return s;
}
// Resource paths are relative and stay inside their folder.
bool SafePath(const std::string& path) {
    if (path.empty() || path[0] == '/') return false;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}
// The first candidate name that exists, whatever it is: a folder or a device standing where a
// file is looked for is refused when read, never passed over for a file behind it.
std::string FindIn(const std::string& dir, const std::string& rel) {
    for (const char* ext : {".tmx", ".txt", ".xml", ""}) {
        std::string p = dir + "/" + rel + ext;
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) return p;
    }
    return "";
}
}  // namespace

Template::Template(std::string name, TemplateBuilder build)
    : def_(std::make_shared<Def>(Def{std::move(name), std::move(build)})) {}

const std::string& Template::name() const {
    // Gives the returned reference something lasting to point to when the template is empty.
    static const std::string none;
    return def_ ? def_->name : none;
}

SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                         Transform* parent, bool local) {
    if (!t) return nullptr;
    Engine& e = Engine::Get();
    e.BeginBuild();
    std::string base = t.name();
    // The root is named after the last part of the path: "Prefabs/TargetStar" gives "TargetStar".
    if (auto slash = base.rfind('/'); slash != std::string::npos) base = base.substr(slash + 1);
    SceneObject* root = e.CreateObject(base, parent);
    if (t.def_->build) t.def_->build(*root);
    // Set after the builder has run, so this pose replaces one the builder gave the root. Without
    // a parent the local values serve as the world ones.
    if (local || !parent) {
        root->transform().SetLocalPosition(position);
        root->transform().SetLocalRotation(rotation);
    } else {
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    e.EndBuild();
    return root;
}

void Resources::SetRoot(const std::string& dir) {
    S().root = dir;
}
const std::string& Resources::root() {
    return S().root;
}
void Resources::SetLevelsDir(const std::string& dir) {
    S().levelsDir = dir;
}
const std::string& Resources::levelsDir() {
    return S().levelsDir;
}

std::string Resources::ResolveText(const std::string& path) {
    if (!SafePath(path)) return "";
    const std::string prefix = "Levels/";
    // With a levels folder set, "Levels/7" is looked up there as "7"; a miss falls through to the
    // root, where the full path is used again.
    if (!S().levelsDir.empty() && path.compare(0, prefix.size(), prefix) == 0) {
        std::string p = FindIn(S().levelsDir, path.substr(prefix.size()));
        if (!p.empty()) return p;
    }
    return FindIn(S().root, path);
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    return LoadText(path, SIZE_MAX, nullptr);
}

std::optional<std::string> Resources::LoadText(const std::string& path, size_t maxBytes,
                                               std::string* why) {
    auto refuse = [&](const std::string& what) -> std::optional<std::string> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (auto it = S().texts.find(path); it != S().texts.end()) {
        if (it->second.size() > maxBytes)
            return refuse(std::to_string(it->second.size()) + " bytes, more than the " +
                          std::to_string(maxBytes) + " it may hold");
        return it->second;
    }
    const std::string file = ResolveText(path);
    if (file.empty()) return refuse("no such file");
    return ReadFileText(file, maxBytes, why);
}

void Resources::SetText(const std::string& path, std::string text) {
    S().texts[path] = std::move(text);
}
void Resources::ClearTexts() {
    S().texts.clear();
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder build) {
    // Registering a path again swaps the entry only; templates handed out earlier share the old
    // definition and go on building from it.
    S().templates[path] = Template(path, std::move(build));
}

Template Resources::LoadTemplate(const std::string& path) {
    auto it = S().templates.find(path);
    return it == S().templates.end() ? Template() : it->second;
}

}  // namespace pf
