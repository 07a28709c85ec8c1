#pragma once
// The one manager of the parallax: reads the view direction once a frame from the source the
// device offers (gyroscope, accelerometer or mouse) and hands it to every registered layer. It
// is made by the first layer that registers and goes away when none is left.
#include <memory>
#include <vector>

#include "parallax/parallax_settings.hpp"
#include "parallax/singleton_component.hpp"

namespace Parallax {

class IParallaxLayer {
  public:
    virtual ~IParallaxLayer() = default;
    virtual void UpdateLayer(Vector2 dir) = 0;
};

class Parallax_3DCamera;

// Screen dots per inch the offsets are measured in (160 a point, as phones count them).
float ScreenDpi();

class Parallax_Manager : public SingletonComponent<Parallax_Manager> {
  public:
    static constexpr const char* kTypeName = "Parallax_Manager";

    Parallax_ViewDirController* mController = nullptr;
    std::shared_ptr<ParallaxSettings> mSettings;
    std::vector<Parallax_3DCamera*> mCameras;
    std::vector<IParallaxLayer*> mLayers;

    void RegisterLayer(IParallaxLayer* layer);
    void UnregisterLayer(IParallaxLayer* layer);
    void RegisterCamera(Parallax_3DCamera* camera);
    void UnregisterCamera(Parallax_3DCamera* camera);
    Vector3 GetViewPosition() const;
    void Recenter();
    void SelectController_None();

    void Update() override;

    // Unregisters without making a manager when none exists.
    static void Unregister(IParallaxLayer* layer);

  private:
    bool SelectController();
    uint64_t devicesSeen_ = 0;
};

}  // namespace Parallax
