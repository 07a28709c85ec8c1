/*
 * Picks one source of view direction and passes its value to the registered cameras and layers.
 * Update drives it all: it makes sure there are settings, drops the controller when the devices
 * have changed, selects one if none is active, then updates it and hands out its ViewPosition.
 * Without a source nothing is handed out and the layers stay where they are. Once both lists are
 * empty the manager destroys its own scene object.
 */
#include "parallax/parallax_manager.hpp"

#include <algorithm>

#include "parallax/parallax_3d.hpp"
#include "platform/core/log.hpp"
#include "platform/input/sensors.hpp"
#include "platform/render/screen.hpp"

namespace Parallax {

float ScreenDpi() {
    // A dpiScale of 2 gives 320, which the layers divide by 100 to get 3.2 pixels per unit of
    // depth.
    return 160.0f * pf::Screen::dpiScale();
}

void Parallax_Manager::RegisterLayer(IParallaxLayer* layer) {
    // A layer registered twice is kept once, so it gets one update per pass.
    if (std::find(mLayers.begin(), mLayers.end(), layer) == mLayers.end()) mLayers.push_back(layer);
}
void Parallax_Manager::UnregisterLayer(IParallaxLayer* layer) {
    if (ApplicationIsQuitting) return;
    mLayers.erase(std::remove(mLayers.begin(), mLayers.end(), layer), mLayers.end());
}
void Parallax_Manager::RegisterCamera(Parallax_3DCamera* camera) {
    if (std::find(mCameras.begin(), mCameras.end(), camera) == mCameras.end())
        mCameras.push_back(camera);
}
void Parallax_Manager::UnregisterCamera(Parallax_3DCamera* camera) {
    if (ApplicationIsQuitting) return;
    mCameras.erase(std::remove(mCameras.begin(), mCameras.end(), camera), mCameras.end());
}

void Parallax_Manager::Unregister(IParallaxLayer* layer) {
    // Does nothing when there is no manager, so a layer may be disabled after the manager has
    // gone.
    if (Parallax_Manager* m = TryGetSingleton()) m->UnregisterLayer(layer);
}

Vector3 Parallax_Manager::GetViewPosition() const {
    if (!mController) return {};
    return {mController->ViewPosition.x, mController->ViewPosition.y, 0};
}

void Parallax_Manager::Recenter() {
    if (mController) mController->Reset();
}

void Parallax_Manager::SelectController_None() {
    // Stop has to come before the pointer is cleared. The controller is a member of the settings,
    // so it is not deleted here.
    if (mController) mController->Stop();
    mController = nullptr;
}

bool Parallax_Manager::SelectController() {
    // Noted before choosing, so that Update can tell when the devices differ from those this
    // choice was based on.
    devicesSeen_ = pf::Sensors::devicesVersion();
    const bool gyro = pf::Sensors::gyroscopeAvailable();
    const bool accel = pf::Sensors::accelerometerAvailable();
    if (mSettings->_UseGyro && (gyro || accel)) {
        // _UseGyro covers both motion sensors: the gyroscope wins, the accelerometer stands in for
        // it, and the mouse is considered only when neither can be used.
        mController = gyro ? static_cast<Parallax_ViewDirController*>(&mSettings->_Controller_Gyro)
                           : &mSettings->_Controller_Accelerometer;
    } else if (mSettings->_UseMouse && pf::Sensors::mousePresent()) {
        mController = &mSettings->_Controller_Mouse;
    } else {
        return false;
    }
    pf::Log("parallax", std::string("view direction from the ") + mController->Name());
    mController->Start();
    return true;
}

void Parallax_Manager::Update() {
    if (!mSettings) {
        // The pointer leads into the settings object, so it must not outlive the one being
        // replaced.
        mController = nullptr;
        mSettings = ParallaxSettings::GetSettings();
        if (!mSettings) mSettings = std::make_shared<ParallaxSettings>();
    }
    // A sensor that appears later (a tilt in `sim`, a device plugged in) is a new choice.
    if (mController && devicesSeen_ != pf::Sensors::devicesVersion()) SelectController_None();
    // A controller dropped just above is replaced in the same pass; with no source found, the
    // search repeats on the next update.
    if (mController || SelectController()) {
        mController->Update();
        const Vector2 dir = mController->ViewPosition;
        // Copies: a layer may unregister itself from its update.
        for (Parallax_3DCamera* c : std::vector<Parallax_3DCamera*>(mCameras)) c->UpdateLayer(dir);
        for (IParallaxLayer* l : std::vector<IParallaxLayer*>(mLayers)) l->UpdateLayer(dir);
    }
    // Also without a source: a manager nobody needs goes.
    if (mCameras.empty() && mLayers.empty()) pf::Destroy(&sceneObject());
}

}  // namespace Parallax
