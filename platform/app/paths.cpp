#include "platform/app/paths.hpp"

#include <cstdlib>

namespace pf {

std::string DefaultDataDir() {
    // The XDG rules say a relative XDG_DATA_HOME is to be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        std::string base = xdg;
        while (!base.empty() && base.back() == '/') base.pop_back();
        return base + "/popfield";
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') {
        std::string base = home;
        while (base.size() > 1 && base.back() == '/') base.pop_back();
        if (base == "/") base.clear();
        return base + "/.local/share/popfield";
    }
    return "./popfield-data";
}

}  // namespace pf
