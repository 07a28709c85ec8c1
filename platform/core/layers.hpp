#pragma once
// Names of the 32 object layers, set by content ("Ball" = 9, "Mesh" = 10, "Border", ...), and
// layer masks built from them.
#include <initializer_list>
#include <string>

namespace pf {

class Layers {
  public:
    static void SetName(int layer, const std::string& name);
    static std::string LayerToName(int layer);        // "" if unnamed
    static int NameToLayer(const std::string& name);  // -1 if no layer has the name
    // Bit i set for each named layer i; unknown names add nothing.
    static int GetMask(std::initializer_list<const char*> names);
};

}  // namespace pf
