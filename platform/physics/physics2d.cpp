/*
 * Static front for the world's settings and fixed step; calls are forwarded to the single
 * PhysicsWorld. Layer numbers and gravity are checked here before they are passed on, and a bad
 * value is logged and dropped. Install hooks Step into the engine's PhysicsStep phase.
 */
#include "platform/physics/physics2d.hpp"

#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/world.hpp"

namespace pf {

using detail::PhysicsWorld;

namespace {
bool ValidLayer(int layer, const char* what) {
    // Layers index bits of a 32-bit mask, so 0 and 31 are the last valid values at either end.
    if (layer >= 0 && layer <= 31) return true;
    Log("physics",
        std::string(what) + ": layer " + std::to_string(layer) + " is outside 0-31; ignored");
    return false;
}
}  // namespace

void Physics2D::Install() {
    static bool installed = false;
    if (installed) return;
    // Set before the calls below, so a nested Install returns at once and the hook is added a
    // single time.
    installed = true;
    PhysicsWorld::Get();
    Engine::Get().AddHook(EnginePhase::PhysicsStep, [] { PhysicsWorld::Get().Step(); });
}

void Physics2D::Step() {
    PhysicsWorld::Get().Step();
}

void Physics2D::SyncTransforms() {
    PhysicsWorld::Get().Prepare(false);
}

Vector2 Physics2D::gravity() {
    return detail::FromB2(PhysicsWorld::Get().world().GetGravity());
}

void Physics2D::SetGravity(Vector2 g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y)) {
        Log("physics", "gravity that is not a number refused");
        return;
    }
    PhysicsWorld::Get().world().SetGravity(detail::ToB2(g));
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA, "IgnoreLayerCollision") || !ValidLayer(layerB, "IgnoreLayerCollision"))
        return;
    PhysicsWorld::Get().SetIgnoreLayers(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // A bad layer answers false, the same as a pair that does collide.
    if (!ValidLayer(layerA, "GetIgnoreLayerCollision") ||
        !ValidLayer(layerB, "GetIgnoreLayerCollision"))
        return false;
    return PhysicsWorld::Get().IgnoresLayers(layerA, layerB);
}

int Physics2D::bodyCount() {
    // Pending changes are taken up first, so the count matches the current colliders.
    PhysicsWorld::Get().Prepare(false);
    return PhysicsWorld::Get().world().GetBodyCount();
}

}  // namespace pf
