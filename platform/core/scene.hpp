#pragma once
// Scenes registered by name and built by content code. Loading at once switches at the end
// of the frame; loading in the background reports progress and switches once allowed.
#include <functional>
#include <memory>
#include <string>

namespace pf {

class SceneLoadOperation {
  public:
    float progress() const { return progress_; }  // up to 0.9 while held back, 1 when done
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return name_; }

  private:
    friend class SceneManager;
    std::string name_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;
    // "menu" may be registered as another name for the map, etc.
    static void Register(const std::string& name, Builder build);
    static void RegisterAlias(const std::string& alias, const std::string& name);
    static bool Has(const std::string& name);
    // Switches to the scene at the end of this frame. Unknown names are refused with a log line.
    static bool LoadScene(const std::string& name);
    // Prepares the scene over the next frames; switches when progress reached 0.9 and
    // allowSceneActivation is set. Null for an unknown name.
    static std::shared_ptr<SceneLoadOperation> LoadSceneAsync(const std::string& name);
    // Builds the scene right now (start-up and tests); objects wake as in a normal load.
    static bool LoadSceneNow(const std::string& name);
    static const std::string& activeSceneName();
    // Installs the end-of-frame hook; the engine calls it once (safe to call again).
    static void Install();
    // Forgets the active scene name and pending loads (engine reset).
    static void ResetState();
};

}  // namespace pf
