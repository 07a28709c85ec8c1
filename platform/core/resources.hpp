#pragma once
// Templates (named factories of object trees) and resources looked up by path.
//
// Text resources are files under the resource root ("Levels/7" -> <root>/Levels/7.tmx, or
// .txt / .xml / no extension); "Levels/..." is looked up first in the levels folder when one
// is set (--levels-dir). Templates are registered by content code under a path such as
// "Prefabs/TargetStar".
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/math.hpp"

namespace pf {

class SceneObject;
class Transform;

using TemplateBuilder = std::function<void(SceneObject& root)>;

class Template {
  public:
    Template() = default;
    Template(std::string name, TemplateBuilder build);
    explicit operator bool() const { return static_cast<bool>(def_); }
    const std::string& name() const;

  private:
    friend SceneObject* Instantiate(const Template&, Vector3, Quaternion, Transform*, bool);
    struct Def {
        std::string name;
        TemplateBuilder build;
    };
    std::shared_ptr<const Def> def_;
};

// Builds the template's tree; Awake/OnEnable of everything in it run before this returns.
// With a parent the position and rotation are world values unless `local` is set.
SceneObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation,
                         Transform* parent = nullptr, bool local = false);
inline SceneObject* Instantiate(const Template& t, Transform* parent = nullptr) {
    return Instantiate(t, Vector3::zero(), Quaternion::identity(), parent, true);
}

class Resources {
  public:
    static void SetRoot(const std::string& dir);
    static const std::string& root();
    static void SetLevelsDir(const std::string& dir);  // "" for none
    static const std::string& levelsDir();

    // The text of a resource, or nothing (with no log: callers say what was missing).
    static std::optional<std::string> LoadText(const std::string& path);
    // The same, refusing a text longer than `maxBytes` before reading it, and a folder, device
    // or pipe where the file should be; `why` (if given) then says which, e.g. "no such file".
    static std::optional<std::string> LoadText(const std::string& path, size_t maxBytes,
                                               std::string* why);
    // The file a text resource would be read from, "" if none. The first name that exists
    // counts, even when it is a folder or a device (LoadText refuses those).
    static std::string ResolveText(const std::string& path);
    // In-memory text resources take precedence over files (tests, generated content).
    static void SetText(const std::string& path, std::string text);
    static void ClearTexts();

    static void RegisterTemplate(const std::string& path, TemplateBuilder build);
    static Template LoadTemplate(const std::string& path);  // empty if none
};

}  // namespace pf
