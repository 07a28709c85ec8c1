#pragma once
// Named sorting layers. A layer keeps the id it was given; the drawing order of layers is their
// position in the list, bottom first. "Default" always exists with id 0.
#include <string>
#include <vector>

namespace pf {

class SortingLayer {
  public:
    // Adds a layer above all others; an existing name keeps its place. Returns its id.
    static int Add(const std::string& name);
    // Sets the whole order, bottom first; names not yet known are added, and known layers left
    // out of the list go on top in their old order.
    static void SetOrder(const std::vector<std::string>& bottomToTop);
    // The id of a name; unknown names give -1.
    static int NameToID(const std::string& name);
    static std::string IDToName(int id);
    // Drawing rank of a layer (0 = bottom); unknown ids rank as "Default".
    static int GetLayerValueFromID(int id);
    static std::vector<std::string> Names();  // in drawing order
    static void ResetState();
};

}  // namespace pf
