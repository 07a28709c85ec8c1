#pragma once
// The physics world's settings, the fixed step and the queries.
//
// Layers are the objects' layers (0-31); a layer mask has bit i set for layer i. Which layers
// collide is a 32 x 32 matrix that content sets. Queries see colliders where their transforms
// are now (moved static colliders are synced first) and report triggers while
// queriesHitTriggers is set. Settings (gravity, matrix) outlive Engine::Reset.
//
// Contacts need a dynamic body on one side (static and kinematic shapes never touch each
// other). After each step every component of each side, enabled or not, hears Enter when two
// colliders begin touching, Stay on each later step while they touch, and Exit when they part
// or the other collider is switched off; the Trigger hooks when either collider is a trigger.
// Nothing reaches a collider that is switched off or an object that is inactive or destroyed,
// also when an earlier callback of the same dispatch did that; a side hears Stay and Exit only
// of contacts whose Enter it heard, and no Exit of a collider that was destroyed. Destroy() takes
// effect after the frame's update pass: until then the object still hears its contacts.
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace pf {

struct RaycastHit2D {
    Collider2D* collider = nullptr;  // none: no hit
    Vector2 point;
    Vector2 normal;
    float distance = 0;  // from the start
    float fraction = 0;  // of the segment; of the distance for a ray (at most 10,000 units)
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    static constexpr int AllLayers = ~0;
    static constexpr float kStep = 0.02f;
    static inline bool queriesHitTriggers = true;

    // Hooks the fixed step into the engine's frame (done by the first collider or body too).
    static void Install();
    // One fixed step now: sync moved colliders, apply forces, simulate, write bodies back into
    // their transforms, dispatch the contacts. The engine's physics phase calls it.
    static void Step();
    // Brings the simulation up to date with the transforms (queries do it themselves).
    static void SyncTransforms();

    static Vector2 gravity();
    static void SetGravity(Vector2 g);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // Colliders whose shape overlaps the circle, nearest to `center` first (ties in the order the
    // colliders were made): never the order of Box2D's tree, which every other collider reshapes.
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius,
                                                     int layerMask = AllLayers);
    static Collider2D* OverlapCircle(Vector2 center, float radius, int layerMask = AllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = AllLayers);
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = AllLayers);

    // Every collider the segment crosses, nearest first. Colliders that contain the start come
    // first with fraction 0, the start as point and the normal against the direction.
    static std::vector<RaycastHit2D> LinecastAll(Vector2 start, Vector2 end,
                                                 int layerMask = AllLayers);
    static RaycastHit2D Linecast(Vector2 start, Vector2 end, int layerMask = AllLayers);
    static std::vector<RaycastHit2D> RaycastAll(
        Vector2 origin, Vector2 direction, float distance = std::numeric_limits<float>::infinity(),
        int layerMask = AllLayers);
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                                float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = AllLayers);

    // How far along the move of `mover`'s object from `from` to `to` (0 to 1) its shape first
    // touches the shape of `other` where that is now; 0 when they already touch at `from`,
    // below 0 when they do not touch on the way (or either collider takes no part in physics).
    static float CastFraction(const Collider2D& mover, Vector2 from, Vector2 to,
                              const Collider2D& other);

    // Box2D bodies, once brought up to date (diagnostics and tests).
    static int bodyCount();
};

// Many circle queries at once, in a world that does not change between them: the same finds
// in the same order as OverlapCircleAll, from one pass over the colliders into a grid.
class OverlapBatch {
  public:
    // Circles of at most `maxRadius`.
    OverlapBatch(float maxRadius, int layerMask = Physics2D::AllLayers);
    ~OverlapBatch();
    OverlapBatch(const OverlapBatch&) = delete;
    OverlapBatch& operator=(const OverlapBatch&) = delete;
    std::vector<Collider2D*> OverlapCircleAll(Vector2 center, float radius) const;

  private:
    struct Grid;
    std::unique_ptr<Grid> grid_;
};

}  // namespace pf
