#include "platform/physics/world.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/physics2d.hpp"

namespace pf::detail {

namespace {
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Smaller shapes are degenerate for Box2D.
constexpr float kMinExtent = 0.001f;
// A transform that moved less than this did not move the body.
constexpr float kPoseEpsilon = 1e-6f;
constexpr float kAngleEpsilon = 1e-5f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
float Extent(float v) {
    v = std::fabs(v);
    return std::isfinite(v) ? std::max(v, kMinExtent) : kMinExtent;
}
bool Differs(Vector2 a, Vector2 b, float aAngle, float bAngle) {
    return std::fabs(a.x - b.x) > kPoseEpsilon || std::fabs(a.y - b.y) > kPoseEpsilon ||
           std::fabs(aAngle - bAngle) > kAngleEpsilon;
}
}  // namespace

float PlanarAngle(const Quaternion& q) {
    return std::atan2(2 * (q.x * q.y + q.w * q.z), 1 - 2 * (q.y * q.y + q.z * q.z));
}

PhysicsWorld& PhysicsWorld::Get() {
    // Never freed, like the engine: components may outlive main's statics.
    static PhysicsWorld* w = new PhysicsWorld();
    return *w;
}

PhysicsWorld::PhysicsWorld() {
    NewWorld(b2Vec2(0, -9.81f));
    probe_ = std::make_unique<SceneObject>("physics probe");
    (void)probe_->transform().position();
    Engine::Get().AddHook(EnginePhase::Reset, [this] { OnEngineReset(); });
}

// ---- registration ---------------------------------------------------------------------------

void PhysicsWorld::RegisterCollider(Collider2D* c) {
    if (c->registered_) return;
    Physics2D::Install();
    c->registered_ = true;
    c->index_ = colliders_.size();
    colliders_.push_back(c);
    MarkPending(c, true);
}

void PhysicsWorld::UnregisterCollider(Collider2D* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    c->pending_ = false;
    Collider2D* last = colliders_.back();
    colliders_[c->index_] = last;
    last->index_ = c->index_;
    colliders_.pop_back();
    Detach(*c);
}

void PhysicsWorld::MarkPending(Collider2D* c, bool shapeChanged) {
    if (!c->registered_) return;
    c->shapeDirty_ = c->shapeDirty_ || shapeChanged;
    if (c->pending_) return;
    c->pending_ = true;
    pendingColliders_.emplace_back(c);
}

void PhysicsWorld::RegisterBody(Rigidbody2D* rb) {
    if (rb->registered_) return;
    Physics2D::Install();
    rb->registered_ = true;
    rb->index_ = bodies_.size();
    bodies_.push_back(rb);
    MarkPending(rb);
    // Colliders below without a nearer body move onto this one.
    for (Collider2D* c : rb->sceneObject().GetComponentsInChildren<Collider2D>(true))
        MarkPending(c, false);
}

void PhysicsWorld::UnregisterBody(Rigidbody2D* rb) {
    if (!rb->registered_) return;
    rb->registered_ = false;
    rb->pending_ = false;
    rb->force_ = {};  // meant for a step it no longer takes part in
    Rigidbody2D* last = bodies_.back();
    bodies_[rb->index_] = last;
    last->index_ = rb->index_;
    bodies_.pop_back();
    if (!rb->body_) return;
    rb->velocity_ = FromB2(rb->body_->GetLinearVelocity());
    rb->angularVelocity_ = rb->body_->GetAngularVelocity() * Mathf::Rad2Deg;
    // DestroyBody takes the fixtures with it; the colliders are rebuilt static or on another body.
    for (Collider2D* c : rb->colliders_) {
        c->fixture_ = nullptr;
        c->attached_ = nullptr;
        MarkPending(c, false);
    }
    rb->colliders_.clear();
    b2Body* body = rb->body_;
    rb->body_ = nullptr;
    world_->DestroyBody(body);
}

void PhysicsWorld::MarkPending(Rigidbody2D* rb) {
    if (!rb->registered_ || rb->pending_) return;
    rb->pending_ = true;
    pendingBodies_.emplace_back(rb);
}

Rigidbody2D* PhysicsWorld::FindAttached(const Collider2D& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        for (const auto& comp : t->sceneObject().components())
            if (auto* rb = dynamic_cast<Rigidbody2D*>(comp.get()); rb && rb->registered_) return rb;
    return nullptr;
}

// ---- Box2D structure ------------------------------------------------------------------------

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    Transform& t = rb.transform();
    Vector3 p = t.position();
    if (!Finite(p)) {
        Log("physics", "\"" + rb.name() + "\" has no finite position; its body starts at 0, 0");
        p = {};
    }
    float a = PlanarAngle(t.rotation());
    b2BodyDef def;
    def.type = rb.kinematic_ ? b2_kinematicBody : b2_dynamicBody;
    def.position.Set(p.x, p.y);
    def.angle = a;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * Mathf::Deg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.bullet = rb.detection_ == CollisionDetectionMode2D::Continuous;
    def.allowSleep = false;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_->CreateBody(&def);
    rb.syncedVersion_ = t.worldVersion();
    rb.syncedPos_ = {p.x, p.y};
    rb.syncedAngle_ = a;
    rb.massDirty_ = true;
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    rb.massDirty_ = false;
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Shapes have density 1; their spread sets the inertia, the property sets the mass.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= rb.mass_ / md.mass;
    } else {
        md.center.SetZero();
        md.I = 0;
    }
    md.mass = rb.mass_;
    b->SetMassData(&md);
}

void PhysicsWorld::Build(Collider2D& c) {
    Detach(c);
    c.pending_ = false;
    c.shapeDirty_ = false;
    Transform& t = c.transform();
    Vector3 scale = t.lossyScale();
    Vector3 wp = t.position();
    c.syncedRotation_ = t.rotation();
    c.syncedAngle_ = PlanarAngle(c.syncedRotation_);
    float wa = c.syncedAngle_;
    c.syncedVersion_ = t.worldVersion();
    c.syncedParent_ = t.parent();
    c.syncedScale_ = scale;
    c.layer_ = c.sceneObject().layer();
    c.excludeSeen_ = c.excludeLayers_;
    if (!Finite(wp)) {
        Log("physics", "\"" + c.name() + "\" has no finite position; its collider is left out");
        return;
    }

    Rigidbody2D* rb = FindAttached(c);
    b2Body* body = nullptr;
    Vector2 relPos;
    float relAngle = 0;
    if (rb) {
        if (!rb->body_) CreateBody(*rb);
        body = rb->body_;
        if (&rb->sceneObject() != &c.sceneObject()) {
            const Transform& bt = rb->transform();
            Vector2 bp = bt.position();
            float ba = PlanarAngle(bt.rotation());
            relPos = FromB2(b2MulT(b2Rot(ba), ToB2(Vector2(wp) - bp)));
            relAngle = wa - ba;
        }
    } else {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(wp.x, wp.y);
        def.angle = wa;
        body = world_->CreateBody(&def);
        c.ownsBody_ = true;
    }
    c.relPos_ = relPos;
    c.relAngle_ = relAngle;

    Vector2 offset{c.offset_.x * scale.x, c.offset_.y * scale.y};
    b2Vec2 center = ToB2(relPos) + b2Mul(b2Rot(relAngle), ToB2(offset));
    b2CircleShape circle;
    b2PolygonShape box;
    b2FixtureDef fd;
    if (c.kind_ == Collider2D::Kind::Circle) {
        float r = static_cast<CircleCollider2D&>(c).radius();
        circle.m_p = center;
        circle.m_radius = Extent(r * std::max(std::fabs(scale.x), std::fabs(scale.y)));
        fd.shape = &circle;
    } else {
        Vector2 size = static_cast<BoxCollider2D&>(c).size();
        box.SetAsBox(Extent(size.x * scale.x * 0.5f), Extent(size.y * scale.y * 0.5f), center,
                     relAngle);
        fd.shape = &box;
    }
    fd.density = 1;
    fd.friction = c.material_.friction;
    fd.restitution = c.material_.bounciness;
    fd.isSensor = c.trigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = body->CreateFixture(&fd);
    if (rb) {
        c.attached_ = rb;
        rb->colliders_.push_back(&c);
        rb->massDirty_ = true;
    }
}

void PhysicsWorld::Detach(Collider2D& c) {
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        if (c.ownsBody_) {
            world_->DestroyBody(body);
        } else {
            body->DestroyFixture(c.fixture_);
            if (Rigidbody2D* rb = c.attached_) {
                auto& list = rb->colliders_;
                list.erase(std::find(list.begin(), list.end(), &c));
                rb->massDirty_ = true;
            }
        }
    }
    c.fixture_ = nullptr;
    c.ownsBody_ = false;
    c.attached_ = nullptr;
}

void PhysicsWorld::MaterialChanged(Collider2D& c) {
    b2Fixture* f = c.fixture_;
    if (!f || locked()) return;
    f->SetFriction(c.material_.friction);
    f->SetRestitution(c.material_.bounciness);
    // Contacts mix the values when they are made; existing ones take the new ones too.
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
        if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
}

void PhysicsWorld::SetIgnoreLayers(int a, int b, bool ignore) {
    uint32_t rowA = ignore_[a], rowB = ignore_[b];
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    if (rowA != ignore_[a] || rowB != ignore_[b]) refilterAll_ = true;
}

// ---- sync -----------------------------------------------------------------------------------

bool PhysicsWorld::TransformsMayHaveMoved() {
    // Any transform change on a clean transform takes a fresh number from the counter; ours is
    // the only change between two calls exactly when nothing else moved. Everything we sync
    // is left clean (read), so its next change shows.
    Transform& t = probe_->transform();
    t.SetLocalPosition({t.localPosition().x == 0 ? 1.0f : 0.0f, 0, 0});
    uint64_t v = t.worldVersion();
    (void)t.position();
    bool moved = scanNeeded_ || v != probeSeen_ + 1;
    probeSeen_ = v;
    scanNeeded_ = false;
    return moved;
}

void PhysicsWorld::ScanTransforms() {
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_) continue;
        Transform& t = rb->transform();
        uint64_t v = t.worldVersion();
        if (v == rb->syncedVersion_) continue;
        rb->syncedVersion_ = v;
        Vector3 p = t.position();
        float a = PlanarAngle(t.rotation());
        if (!Finite(p) || !Differs(p, rb->syncedPos_, a, rb->syncedAngle_)) continue;
        // Moved by game code or with a parent: the body goes along, keeping its velocity.
        rb->body_->SetTransform(b2Vec2(p.x, p.y), a);
        rb->syncedPos_ = p;
        rb->syncedAngle_ = a;
    }
    for (Collider2D* c : colliders_) {
        Transform& t = c->transform();
        uint64_t v = t.worldVersion();
        if (v == c->syncedVersion_) continue;
        c->syncedVersion_ = v;
        if (!c->fixture_ || !(t.lossyScale() == c->syncedScale_)) {
            MarkPending(c, true);  // left out so far, or a new size
            continue;
        }
        if (t.parent() != c->syncedParent_) {
            // Rebuilt only if it now belongs to another body: a rebuild ends its contacts.
            c->syncedParent_ = t.parent();
            if (FindAttached(*c) != c->attached_) {
                MarkPending(c, false);
                continue;
            }
        }
        if (c->ownsBody_) {
            Vector3 p = t.position();
            Quaternion q = t.rotation();
            if (q.x != c->syncedRotation_.x || q.y != c->syncedRotation_.y ||
                q.z != c->syncedRotation_.z || q.w != c->syncedRotation_.w) {
                c->syncedRotation_ = q;
                c->syncedAngle_ = PlanarAngle(q);
            }
            b2Body* b = c->fixture_->GetBody();
            if (Finite(p) && Differs(p, FromB2(b->GetPosition()), c->syncedAngle_, b->GetAngle()))
                b->SetTransform(b2Vec2(p.x, p.y), c->syncedAngle_);
        } else if (c->attached_ && &c->attached_->sceneObject() != &c->sceneObject()) {
            // A child collider moved within its body.
            const Transform& bt = c->attached_->transform();
            Vector2 bp = bt.position();
            float ba = PlanarAngle(bt.rotation());
            Vector3 p = t.position();
            Vector2 rel = FromB2(b2MulT(b2Rot(ba), ToB2(Vector2(p) - bp)));
            if (Differs(rel, c->relPos_, PlanarAngle(t.rotation()) - ba, c->relAngle_))
                MarkPending(c, true);
        }
    }
}

void PhysicsWorld::ScanLayers() {
    for (Collider2D* c : colliders_) {
        if (!c->fixture_) continue;
        int layer = c->sceneObject().layer();
        if (layer == c->layer_ && c->excludeLayers_ == c->excludeSeen_) continue;
        c->layer_ = layer;
        c->excludeSeen_ = c->excludeLayers_;
        c->fixture_->Refilter();
    }
}

void PhysicsWorld::Prepare(bool forStep) {
    if (locked()) return;
    // Bodies first: colliders are built onto them.
    if (!pendingBodies_.empty()) {
        std::vector<Ref<Rigidbody2D>> list;
        list.swap(pendingBodies_);
        for (auto& ref : list) {
            Rigidbody2D* rb = ref.get();
            if (!rb || !rb->pending_) continue;
            rb->pending_ = false;
            if (!rb->registered_) continue;
            if (rb->body_)
                rb->ApplyToBody();
            else
                CreateBody(*rb);
        }
    }
    if (TransformsMayHaveMoved()) ScanTransforms();
    if (!pendingColliders_.empty()) {
        std::vector<Ref<Collider2D>> list;
        list.swap(pendingColliders_);
        for (auto& ref : list) {
            Collider2D* c = ref.get();
            if (!c || !c->pending_) continue;
            c->pending_ = false;
            if (!c->registered_) continue;
            if (c->shapeDirty_ || !c->fixture_ || FindAttached(*c) != c->attached_) Build(*c);
        }
    }
    for (Rigidbody2D* rb : bodies_)
        if (rb->massDirty_) ApplyMass(*rb);
    if (refilterAll_) {
        refilterAll_ = false;
        for (Collider2D* c : colliders_)
            if (c->fixture_) {
                c->layer_ = c->sceneObject().layer();
                c->excludeSeen_ = c->excludeLayers_;
                c->fixture_->Refilter();
            }
    } else if (forStep) {
        ScanLayers();
    }
}

void PhysicsWorld::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b) continue;
        b2Vec2 p = b->GetPosition();
        float a = b->GetAngle();
        bool moved = p.x != rb->syncedPos_.x || p.y != rb->syncedPos_.y;
        bool turned = a != rb->syncedAngle_;
        if (!moved && !turned) continue;
        Transform& t = rb->transform();
        if (moved) t.SetPosition({p.x, p.y, t.position().z});
        if (turned) t.SetRotation(Quaternion::Euler(0, 0, a * Mathf::Rad2Deg));
        (void)t.position();  // left clean, so that a later move reaches the probe
        rb->syncedPos_ = FromB2(p);
        rb->syncedAngle_ = a;
        rb->syncedVersion_ = t.worldVersion();
    }
}

void PhysicsWorld::Step() {
    if (inDispatch_ || locked()) {
        Log("physics", "a physics step was asked for from inside a contact callback; skipped");
        return;
    }
    Prepare(true);
    for (Rigidbody2D* rb : bodies_) {
        if (!rb->body_ || (rb->force_.x == 0 && rb->force_.y == 0)) continue;
        rb->body_->ApplyForceToCenter(ToB2(rb->force_), true);
        rb->force_ = {};
    }
    begunThisStep_.clear();
    world_->Step(Physics2D::kStep, kVelocityIterations, kPositionIterations);
    // Box2D tests the pairs its step has just brought together only at the start of the next
    // step, when a trigger has been crossed 0.3 units deeper at shot speed. Its own narrow phase
    // once more reports those touches now, at the positions where they happened, and the next
    // step finds them already touching. The manager is Box2D's own member; only its const
    // accessor is public.
    const_cast<b2ContactManager&>(world_->GetContactManager()).Collide();
    WriteBack();
    Dispatch();
}

void PhysicsWorld::OnEngineReset() {
    // Every collider and body unregistered itself while the objects went; contacts that ended
    // then refer to dead colliders.
    events_.clear();
    begunThisStep_.clear();
    heard_.clear();
    pendingColliders_.clear();
    pendingBodies_.clear();
    if (world_->GetBodyCount() > 0) {
        Log("physics",
            std::to_string(world_->GetBodyCount()) + " bodies outlived the engine reset; dropped");
        muted_ = true;
        for (b2Body* b = world_->GetBodyList(); b;) {
            b2Body* next = b->GetNext();
            world_->DestroyBody(b);
            b = next;
        }
        muted_ = false;
        for (Rigidbody2D* rb : bodies_) {
            rb->body_ = nullptr;
            rb->colliders_.clear();
            MarkPending(rb);
        }
        for (Collider2D* c : colliders_) {
            c->fixture_ = nullptr;
            c->ownsBody_ = false;
            c->attached_ = nullptr;
            MarkPending(c, true);
        }
    }
    // A fresh world: Box2D's tree and pools remember earlier levels, and the order they hand out
    // proxies in decides the order of contacts, so the same seed would not play the same game.
    NewWorld(world_->GetGravity());
    scanNeeded_ = true;
}

void PhysicsWorld::NewWorld(b2Vec2 gravity) {
    world_.reset();
    world_ = std::make_unique<b2World>(gravity);
    world_->SetContactListener(this);
    world_->SetContactFilter(this);
    world_->SetAllowSleeping(false);
}

}  // namespace pf::detail
