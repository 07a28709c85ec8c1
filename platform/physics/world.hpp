#pragma once
// The Box2D world behind Physics2D and the components (internal to platform/physics).
//
// Box2D is never touched from inside its own callbacks: contacts are queued during the step
// and dispatched after it. Fixtures and bodies go away at once when their component is
// disabled or destroyed (Box2D reports the contacts that end then, while both colliders still
// exist); new and changed ones are built before the next step or query.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/rigidbody2d.hpp"

namespace pf::detail {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
// The 2D turn of a rotation in radians: the angle of its x axis in the plane.
float PlanarAngle(const Quaternion& q);

class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
  public:
    static PhysicsWorld& Get();

    b2World& world() { return *world_; }
    bool locked() const { return world_->IsLocked(); }

    void RegisterCollider(Collider2D* c);
    void UnregisterCollider(Collider2D* c);
    void MarkPending(Collider2D* c, bool shapeChanged);
    void RegisterBody(Rigidbody2D* rb);
    void UnregisterBody(Rigidbody2D* rb);
    void MarkPending(Rigidbody2D* rb);
    // The enabled body a collider belongs to: on its object or the nearest ancestor.
    static Rigidbody2D* FindAttached(const Collider2D& c);
    void ApplyMass(Rigidbody2D& rb);
    void MaterialChanged(Collider2D& c);

    // Brings Box2D up to date with the components and transforms (before steps and queries).
    void Prepare(bool forStep);
    void Step();
    void SetIgnoreLayers(int a, int b, bool ignore);
    bool IgnoresLayers(int a, int b) const { return (ignore_[a] >> b) & 1u; }

    // Every registered collider, built or not.
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    // Layer mask and trigger setting of the queries.
    static bool Accepts(const b2Fixture* f, int layerMask);
    // The collider's fixture once built; none while it takes no part in physics.
    static const b2Fixture* FixtureOf(const Collider2D& c) { return c.fixture_; }
    static Collider2D* ColliderOf(const b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
    }

  private:
    PhysicsWorld();

    // Contacts.
    struct ContactEvent {
        enum Kind : uint8_t { Begin, Stay, End };
        Kind kind;
        bool trigger;
        Ref<Collider2D> a, b;
        uint64_t idA, idB;  // stay valid as keys when the colliders are gone
        Vector2 velocityA, velocityB;
        // Box2D's manifold has at most two: kept in place, as every touching pair makes an event
        // each step.
        Vector2 points[b2_maxManifoldPoints];
        int pointCount = 0;
    };
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    ContactEvent MakeEvent(b2Contact* contact, ContactEvent::Kind kind) const;
    void Dispatch();
    void Deliver(const ContactEvent& e, bool sideA);
    static bool Takes(const Collider2D* c);

    // Structure and sync.
    void CreateBody(Rigidbody2D& rb);
    void Build(Collider2D& c);
    void Detach(Collider2D& c);
    void ScanTransforms();
    void ScanLayers();
    void WriteBack();
    bool TransformsMayHaveMoved();
    void OnEngineReset();
    void NewWorld(b2Vec2 gravity);

    std::unique_ptr<b2World> world_;
    std::vector<Collider2D*> colliders_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Ref<Collider2D>> pendingColliders_;
    std::vector<Ref<Rigidbody2D>> pendingBodies_;
    std::vector<ContactEvent> events_;
    std::vector<ContactEvent> dispatching_;
    std::unordered_set<const b2Contact*> begunThisStep_;
    // (own, other) collider pairs whose begin the own side heard: only those hear stay and end.
    struct PairKey {
        uint64_t own, other;
        bool operator==(const PairKey&) const = default;
    };
    struct PairHash {
        size_t operator()(const PairKey& k) const {
            return std::hash<uint64_t>()(k.own * 0x9E3779B97F4A7C15ull ^ k.other);
        }
    };
    std::unordered_set<PairKey, PairHash> heard_;
    // Scratch of Deliver (never re-entered: callbacks cannot step).
    std::vector<Ref<Component>> targets_;
    Collision2D collision_;
    uint32_t ignore_[32] = {};  // bit b of row a: layers a and b do not collide
    bool refilterAll_ = false;
    bool inDispatch_ = false;
    bool muted_ = false;  // dropping leftovers: no contact reports

    // Transform versions come from one engine-wide counter; nudging a private transform reads
    // it, so a query can tell in O(1) whether anything moved since the last sync.
    std::unique_ptr<SceneObject> probe_;
    uint64_t probeSeen_ = 0;
    bool scanNeeded_ = true;
};

}  // namespace pf::detail
