/*
 * Keeps the registry of enabled drawables and the sorting layer of each, and works out an object's
 * flat placement. A drawable remembers its registry index in slot_, with -1 for not listed, so
 * leaving needs no search and a repeated Register or Unregister does nothing.
 */
#include "platform/render/drawable.hpp"

#include <cmath>

#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/render/sorting_layer.hpp"

namespace pf {

namespace {
std::vector<Drawable*>& Registry() {
    // Never freed: drawables torn down at exit still unregister.
    static auto* v = new std::vector<Drawable*>();
    return *v;
}
}  // namespace

Drawable::Drawable() {
    static uint64_t next = 1;
    sequence_ = next++;
}

const std::vector<Drawable*>& Drawable::All() {
    return Registry();
}

void Drawable::Register() {
    if (slot_ >= 0) return;
    slot_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void Drawable::Unregister() {
    if (slot_ < 0) return;
    auto& v = Registry();
    Drawable* last = v.back();
    // The last entry moves into the freed slot: removing B from A, B, C leaves A, C, with C's slot
    // now 1. When this drawable is itself the last, slot_ must be reset after the move, as below.
    v[static_cast<size_t>(slot_)] = last;
    last->slot_ = slot_;
    v.pop_back();
    slot_ = -1;
}

void Drawable::SetSortingLayerID(int id) {
    if (SortingLayer::IDToName(id).empty()) {
        Log("render", "no sorting layer with id " + std::to_string(id) + " (on '" + name() + "')");
        return;
    }
    layerId_ = id;
}

std::string Drawable::sortingLayerName() const {
    return SortingLayer::IDToName(layerId_);
}

void Drawable::SetSortingLayerName(const std::string& n) {
    int id = SortingLayer::NameToID(n);
    if (id < 0) {
        Log("render", "no sorting layer named '" + n + "' (on '" + name() + "')");
        return;
    }
    layerId_ = id;
}

Placement2D PlacementOf(const Transform& t) {
    Placement2D p;
    p.position = t.position();
    Vector3 right = t.rotation() * Vector3::right();
    // Takes the angle from where the rotated x axis points in the xy plane: (0, 1) gives 90.
    p.angle = std::atan2(right.y, right.x) * Mathf::Rad2Deg;
    Vector3 s = t.lossyScale();
    p.scale = {s.x, s.y};
    return p;
}

}  // namespace pf
