// Contacts: queued while Box2D steps or destroys, dispatched to the components after the step.
#include <algorithm>

#include "platform/core/engine.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/world.hpp"

namespace pf::detail {

namespace {
uint64_t Key(const Collider2D* c) {
    ObjectId id = c->id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}
}  // namespace

PhysicsWorld::ContactEvent PhysicsWorld::MakeEvent(b2Contact* contact,
                                                   ContactEvent::Kind kind) const {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    ContactEvent e;
    e.kind = kind;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.a = Ref<Collider2D>(ColliderOf(fa));
    e.b = Ref<Collider2D>(ColliderOf(fb));
    e.idA = Key(ColliderOf(fa));
    e.idB = Key(ColliderOf(fb));
    e.velocityA = FromB2(fa->GetBody()->GetLinearVelocity());
    e.velocityB = FromB2(fb->GetBody()->GetLinearVelocity());
    if (kind != ContactEvent::End && !e.trigger) {
        int n = contact->GetManifold()->pointCount;
        if (n > 0) {
            b2WorldManifold wm;
            contact->GetWorldManifold(&wm);
            e.pointCount = std::min(n, static_cast<int>(b2_maxManifoldPoints));
            for (int i = 0; i < e.pointCount; ++i) e.points[i] = FromB2(wm.points[i]);
        }
    }
    return e;
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    if (muted_) return;
    events_.push_back(MakeEvent(contact, ContactEvent::Begin));
    begunThisStep_.insert(contact);
}

// Also called from inside DestroyBody/DestroyFixture when a collider goes: only queued, so
// nothing runs while Box2D is busy and nothing reaches an object that is going away.
void PhysicsWorld::EndContact(b2Contact* contact) {
    if (muted_) return;
    events_.push_back(MakeEvent(contact, ContactEvent::End));
    begunThisStep_.erase(contact);
}

bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if ((ca->excludeSeen_ >> cb->layer_) & 1u || (cb->excludeSeen_ >> ca->layer_) & 1u)
        return false;
    return !IgnoresLayers(ca->layer_, cb->layer_);
}

bool PhysicsWorld::Takes(const Collider2D* c) {
    const SceneObject& o = c->sceneObject();
    return c->registered_ && c->enabled() && !o.isDestroying() && o.activeInHierarchy();
}

void PhysicsWorld::Dispatch() {
    // Contacts touching since an earlier step persist.
    for (b2Contact* k = world_->GetContactList(); k; k = k->GetNext())
        if (k->IsTouching() && begunThisStep_.count(k) == 0)
            events_.push_back(MakeEvent(k, ContactEvent::Stay));
    begunThisStep_.clear();
    if (events_.empty()) return;
    // Contacts that end during the callbacks wait for the next dispatch.
    std::vector<ContactEvent> list;
    list.swap(events_);
    struct Mark {
        bool& flag;
        explicit Mark(bool& f) : flag(f) { flag = true; }
        ~Mark() { flag = false; }
    } mark(inDispatch_);
    for (const ContactEvent& e : list) {
        Deliver(e, true);
        Deliver(e, false);
    }
    list.clear();
    if (events_.empty()) events_.swap(list);  // keep the capacity
}

void PhysicsWorld::Deliver(const ContactEvent& e, bool sideA) {
    const Ref<Collider2D>& ownRef = sideA ? e.a : e.b;
    const Ref<Collider2D>& otherRef = sideA ? e.b : e.a;
    // Checked before every call: an earlier callback may have switched either side off. An
    // ending contact still reaches the side that is left, as long as the other collider exists.
    auto live = [&] {
        const Collider2D* own = ownRef.get();
        const Collider2D* other = otherRef.get();
        return own && other && Takes(own) && (e.kind == ContactEvent::End || Takes(other));
    };
    const PairKey key{sideA ? e.idA : e.idB, sideA ? e.idB : e.idA};
    if (e.kind == ContactEvent::Begin) {
        if (!live()) return;
        heard_.insert(key);
    } else if (e.kind == ContactEvent::Stay) {
        if (heard_.count(key) == 0 || !live()) return;
    } else {
        bool heard = heard_.erase(key) > 0;
        if (!heard || !live()) return;
    }
    Collider2D* own = ownRef.get();
    Collider2D* other = otherRef.get();

    // A callback may add or remove components: go by a list of references.
    std::vector<Ref<Component>>& targets = targets_;
    targets.clear();
    for (const auto& comp : own->sceneObject().components()) targets.emplace_back(comp.get());
    Collision2D info;
    if (!e.trigger) {
        info.collider = other;
        info.otherCollider = own;
        info.rigidbody = other->attached_;
        info.gameObject = &other->sceneObject();
        info.relativeVelocity = sideA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
    }
    // Every component hears of it, enabled or not.
    Collision2D& collision = collision_;
    for (size_t i = 0; i < targets.size(); ++i) {
        Component* comp = targets[i].get();
        if (!comp) continue;
        if (!live()) return;
        if (e.trigger) {
            switch (e.kind) {
                case ContactEvent::Begin:
                    comp->OnTriggerEnter2D(*other);
                    break;
                case ContactEvent::Stay:
                    comp->OnTriggerStay2D(*other);
                    break;
                case ContactEvent::End:
                    comp->OnTriggerExit2D(*other);
                    break;
            }
        } else {
            // Each component gets it as it was, whatever the one before did to it.
            collision.collider = info.collider;
            collision.otherCollider = info.otherCollider;
            collision.rigidbody = info.rigidbody;
            collision.gameObject = info.gameObject;
            collision.relativeVelocity = info.relativeVelocity;
            collision.contacts.assign(e.points, e.points + e.pointCount);
            switch (e.kind) {
                case ContactEvent::Begin:
                    comp->OnCollisionEnter2D(collision);
                    break;
                case ContactEvent::Stay:
                    comp->OnCollisionStay2D(collision);
                    break;
                case ContactEvent::End:
                    comp->OnCollisionExit2D(collision);
                    break;
            }
        }
    }
}

}  // namespace pf::detail
