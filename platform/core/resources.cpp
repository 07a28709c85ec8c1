/*
 * Serves texts by path from memory or disk, and builds object trees from registered templates. A
 * single store, created on first use, holds the root, the levels folder, the in-memory texts and
 * the templates. A text request tries memory first, then resolves the path to a file and reads it
 * under a size bound. LoadTemplate gives out a handle that shares the registered definition, and
 * Instantiate runs its builder between the engine's BeginBuild and EndBuild.
 */
#include "platform/core/resources.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <map>
#include <sstream>

#include "platform/core/engine.hpp"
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
    // Only a whole part equal to ".." is refused: "a/../b" fails, while "a..b" passes.
    while (std::getline(ss, part, '/'))
        if (part == "..") return false;
    return true;
}
// The first candidate name that exists, whatever it is: a folder or a device standing where a
// file is looked for is refused when read, never passed over for a file behind it.
std::string FindIn(const std::string& dir, const std::string& rel) {
    // The bare name comes last, so a path that already carries its extension, such as
    // "Levels/7.tmx", is found only after "Levels/7.tmx.tmx" and the like were missed.
    for (const char* ext : {".tmx", ".txt", ".xml", ""}) {
        std::string p = dir + "/" + rel + ext;
        struct stat st {};
        if (::stat(p.c_str(), &st) == 0) return p;
    }
    return "";
}
const char* NotAFile(const struct stat& st) {
    if (S_ISREG(st.st_mode)) return nullptr;
    if (S_ISDIR(st.st_mode)) return "is a folder, not a file";
    return "is not a regular file";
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
    // The key must match the requested path exactly: no extensions are tried here, and the path
    // check in ResolveText does not apply to texts in memory.
    if (auto it = S().texts.find(path); it != S().texts.end()) {
        if (it->second.size() > maxBytes)
            return refuse(std::to_string(it->second.size()) + " bytes, more than the " +
                          std::to_string(maxBytes) + " it may hold");
        return it->second;
    }
    std::string file = ResolveText(path);
    // A path refused by SafePath ends here too, with the same reason as a missing file.
    if (file.empty()) return refuse("no such file");
    // Looked at before it is opened (opening a pipe would wait for a writer), and again once
    // open, in case it was swapped in between.
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return refuse(std::string("cannot read: ") + std::strerror(errno));
    if (const char* bad = NotAFile(st)) return refuse(bad);
    // O_NONBLOCK keeps the open from hanging if a pipe has taken the file's place since the stat.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
    // Closes the descriptor on each of the returns below, refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    if (::fstat(fd, &st) != 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
    if (const char* bad = NotAFile(st)) return refuse(bad);
    auto tooBig = [&](unsigned long long size) {
        return refuse(std::to_string(size) + " bytes, more than the " + std::to_string(maxBytes) +
                      " it may hold");
    };
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) return tooBig(st.st_size);
    std::string text;
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A read interrupted by a signal has taken nothing, so it is simply tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::string("cannot read: ") + std::strerror(errno));
        if (n == 0) break;
        // A file that grows while it is read stops at the bound too.
        if (text.size() + static_cast<size_t>(n) > maxBytes) return tooBig(text.size() + n);
        text.append(buf, static_cast<size_t>(n));
    }
    return text;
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
