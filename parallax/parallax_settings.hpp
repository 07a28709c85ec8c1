#pragma once
// Which sources the parallax may use and how each behaves. Read from the text resource
// "ParallaxSettings" ("field = value" lines, '#' comments); a bad line is logged and its field
// keeps the default.
#include <memory>
#include <string>

#include "parallax/view_dir_controllers.hpp"

namespace Parallax {

class ParallaxSettings {
  public:
    bool _UseGyro = true;
    bool _UseMouse = true;
    Parallax_ViewDirController_Gyroscope _Controller_Gyro;
    Parallax_ViewDirController_Accelerometer _Controller_Accelerometer;
    Parallax_ViewDirController_Mouse _Controller_Mouse;

    static constexpr const char* kResource = "ParallaxSettings";
    // The settings resource, or none when there is no such resource.
    static std::shared_ptr<ParallaxSettings> GetSettings();
    // Reads settings text over the defaults; `source` names it in log lines.
    static std::shared_ptr<ParallaxSettings> Parse(const std::string& text,
                                                   const std::string& source);
};

}  // namespace Parallax
