/*
 * Turns settings text into a ParallaxSettings object. GetSettings loads the text resource and
 * hands it to Parse, which starts from an object with default values and builds a table from field
 * name to a setter writing into that object. Each line is then cut, trimmed, split at '=' and
 * passed to its setter. A line that fails is logged and skipped, so Parse returns an object for
 * whatever text it gets, and null comes only from GetSettings when no text was loaded.
 */
#include "parallax/parallax_settings.hpp"

#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"

namespace Parallax {

namespace {
// Dropping '\r' as well lets files with Windows line ends parse. Text of blanks only gives an
// empty string; without that check substr would throw on npos.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}
bool ParseBool(const std::string& v, bool* out) {
    if (v == "true" || v == "1") return *out = true, true;
    if (v == "false" || v == "0") return *out = false, true;
    return false;
}
// The whole text must be a number: "1.5x" fails because strtod stops at the x. The range test is
// written as a negation so that NaN, which compares false with everything, is refused too.
bool ParseFloat(const std::string& v, float* out, float lo, float hi) {
    if (v.empty()) return false;
    char* end = nullptr;
    const double d = std::strtod(v.c_str(), &end);
    if (end != v.c_str() + v.size() || !(d >= lo && d <= hi)) return false;
    *out = static_cast<float>(d);
    return true;
}
// Takes exactly two numbers parted by blanks, so "1 2 3" and "1,2" both fail. They go into a local
// first, so a bad second number leaves the first unwritten.
bool ParseVector2(const std::string& v, pf::Vector2* out, float lo, float hi) {
    std::istringstream in(v);
    std::string a, b, extra;
    if (!(in >> a >> b) || (in >> extra)) return false;
    pf::Vector2 r;
    if (!ParseFloat(a, &r.x, lo, hi) || !ParseFloat(b, &r.y, lo, hi)) return false;
    *out = r;
    return true;
}
}  // namespace

std::shared_ptr<ParallaxSettings> ParallaxSettings::Parse(const std::string& text,
                                                          const std::string& source) {
    auto s = std::make_shared<ParallaxSettings>();
    using Setter = std::function<bool(const std::string&)>;
    // The setters hold raw pointers into *s, which is valid because the table dies with this call
    // while s is still held.
    auto flag = [](bool* f) {
        return Setter([f](const std::string& v) { return ParseBool(v, f); });
    };
    // Delays up to an hour; movements, dampings and sensitivities within what makes sense.
    auto num = [](float* f, float lo, float hi) {
        return Setter([f, lo, hi](const std::string& v) { return ParseFloat(v, f, lo, hi); });
    };
    auto& g = s->_Controller_Gyro;
    auto& a = s->_Controller_Accelerometer;
    const std::map<std::string, Setter> fields = {
        {"_UseGyro", flag(&s->_UseGyro)},
        {"_UseMouse", flag(&s->_UseMouse)},
        {"_Controller_Gyro._AutoCenter", flag(&g._AutoCenter)},
        {"_Controller_Gyro._AutoRecenter_MinMovement", num(&g._AutoRecenter_MinMovement, 0, 2)},
        {"_Controller_Gyro._AutoRecenter_Delay", num(&g._AutoRecenter_Delay, 0, 3600)},
        {"_Controller_Gyro._AutoRecenter_Damping", num(&g._AutoRecenter_Damping, 0, 1)},
        {"_Controller_Accelerometer._Sensitivity", num(&a._Sensitivity, 0, 100)},
        {"_Controller_Accelerometer._AutoCenter", flag(&a._AutoCenter)},
        {"_Controller_Accelerometer._AutoRecenter_MinMovement",
         num(&a._AutoRecenter_MinMovement, 0, 2)},
        {"_Controller_Accelerometer._AutoRecenter_Delay", num(&a._AutoRecenter_Delay, 0, 3600)},
        {"_Controller_Accelerometer._AutoRecenter_Damping", num(&a._AutoRecenter_Damping, 0, 1)},
        {"_Controller_Mouse._Sensitivity", Setter([s](const std::string& v) {
             return ParseVector2(v, &s->_Controller_Mouse._Sensitivity, -100, 100);
         })},
    };
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        // A '#' cuts the line wherever it stands: "_UseGyro = 0 # off" leaves key "_UseGyro" and
        // value "0".
        std::string line = raw.substr(0, raw.find('#'));
        line = Trim(line);
        if (line.empty()) continue;
        const std::string where = source + " line " + std::to_string(lineNo) + ": ";
        const size_t eq = line.find('=');
        if (eq == std::string::npos) {
            pf::Log("parallax", where + "expected 'field = value'");
            continue;
        }
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        auto it = fields.find(key);
        if (it == fields.end()) {
            pf::Log("parallax", where + "unknown field '" + key + "'");
            continue;
        }
        // Setters write only on success. When a field is given twice, the last good value wins.
        if (!it->second(value))
            pf::Log("parallax", where + "bad value '" + value + "' for " + key + ", default kept");
    }
    return s;
}

std::shared_ptr<ParallaxSettings> ParallaxSettings::GetSettings() {
    std::string why;
    auto text = pf::Resources::LoadText(kResource, 64 * 1024, &why);
    if (!text) return nullptr;
    return Parse(*text, kResource);
}

}  // namespace Parallax
