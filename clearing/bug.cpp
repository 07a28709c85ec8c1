// The spiders: how a combo brings them, how they hop into their slots and leave, and what a
// falling ball that hits one scores.
#include "clearing/bug.hpp"

#include <cmath>
#include <string>

#include "field/ball.hpp"
#include "field/creator_ball.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/curve/animation_curve.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/sim/sim_hooks.hpp"
#include "sound/sound_base.hpp"
#include "state/level_state.hpp"

namespace decor {
namespace {
// The spiders draw from this state and not from pf::Random. It is shared by each decor call, so
// adding, removing or reordering a draw changes the ones after it. It must never be 0, since the
// shifts would then give 0 for good.
uint64_t state = 0x9E3779B97F4A7C15ull;
uint32_t Next() {
    // xorshift64*: small, and the same sequence on every platform.
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    // Takes the upper half of the product, whose bits are better mixed than the lowest ones.
    return static_cast<uint32_t>((state * 0x2545F4914F6CDD1Dull) >> 32);
}
}  // namespace

void Seed(uint64_t seed) {
    // The multiplier is odd, so different seeds give different states. Just one seed leads to 0,
    // and the next line replaces that state.
    state = seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull;
    if (state == 0) state = 1;
}
int Range(int lo, int hi) {
    // The upper end is left out: Range(0, 2) gives 0 or 1. An empty range gives lo without a draw,
    // so a caller that indexes a list must first check that the list is not empty.
    if (hi <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo));
}
float Range(float lo, float hi) {
    // Unlike the whole-number version this can return hi itself: as floats, the largest draw and
    // the divisor both round to 2 to the power of 32.
    return lo + (hi - lo) * (Next() / 4294967295.0f);
}
}  // namespace decor

namespace {
// A hit pushes the spider this far from the ball and squashes it, and it springs back.
constexpr float kKnockDistance = 0.5f;
// For one leg of the movement: out and back together take 0.08 s.
constexpr float kKnockSeconds = 0.04f;
constexpr pf::Vector3 kSquash{1.2f, 0.8f, 1};
// Spider-hit sounds heard at once at most.
constexpr int kMaxHitSounds = 5;
constexpr float kMinSideSpeed = 1.0f;

pf::CircleCollider2D* Circle(pf::SceneObject& o) {
    return o.GetComponent<pf::CircleCollider2D>();
}
}  // namespace

// Looked up afresh on each call, and empty when the scene has no "Spiders" object. The order is
// that of the row's children, which the snapshot at the end of the file relies on too.
std::vector<pf::Transform*> Bug::Slots() {
    std::vector<pf::Transform*> slots;
    // None outside the game scene (the sim's snapshot asks in every scene).
    if (pf::SceneObject* row = pf::Find("Spiders"))
        for (pf::Transform* t : row->transform().children()) slots.push_back(t);
    return slots;
}

// A spider counts as soon as it is parented to a slot, so one still hopping in is included. One
// that leaves is not, because MoveOut takes it off its slot at once.
std::vector<Bug*> Bug::InPlace() {
    std::vector<Bug*> in;
    for (pf::Transform* slot : Slots()) {
        if (slot->childCount() == 0) continue;
        pf::SceneObject& o = slot->GetChild(0)->sceneObject();
        if (o.isDestroying()) continue;
        if (Bug* b = o.GetComponent<Bug>()) in.push_back(b);
    }
    return in;
}

void Bug::Awake() {
    spiders = pf::Find("Spiders");
    PF_CHECK(spiders, "the scene lost \"Spiders\"");
    ChangeColor(0);
    const LevelState* level = LevelOrNull();
    const int c = level ? level->_ComboCount : 0;
    if (c > 0 && c % 3 == 0) ChangeColor(1);
    if (c > 0 && c % 5 == 0) ChangeColor(2);  // 15 ends golden

    std::vector<pf::Transform*> free;
    for (pf::Transform* slot : Slots())
        if (slot->childCount() == 0) free.push_back(slot);
    if (free.empty()) {
        // The row has more slots than spiders can stand in it; should it ever be full, the
        // newcomer leaves again rather than stand nowhere.
        pf::Log("spiders", "no free slot in \"Spiders\"; the new spider leaves");
        MoveOut();
        return;
    }
    pf::Transform* slot = free[static_cast<size_t>(decor::Range(0, static_cast<int>(free.size())))];
    StartRoutine(MoveToPlace(slot));
}

void Bug::ChangeColor(int i) {
    // The colour is stored even when there is no picture for it, because OnCollisionEnter2D scores
    // by it.
    color = i;
    if (i < 0 || i >= static_cast<int>(textures.size())) return;
    if (auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>()) sr->sprite = textures[i];
}

pf::Routine Bug::MoveToPlace(pf::Transform* slot) {
    // Parented before the start point is read, so the curves run in the slot's own space and end
    // at its origin. Height peaks 3 units above the start halfway through.
    transform().SetParent(slot, true);
    const pf::Vector3 p = transform().localPosition();
    const pf::AnimationCurve x{{0, p.x}, {1, 0}};
    const pf::AnimationCurve y{{0, p.y}, {0.5f, p.y + 3}, {1, 0}};
    // In hops per second, so a hop lasts between about 1.7 and 2.5 s.
    const float speed = decor::Range(0.4f, 0.6f);
    const double start = pf::Time::time();
    float t = 0;
    for (;;) {
        // Tested before t is renewed, so the pass that reaches 1 still places the spider and the
        // next one ends the hop. Only then does the spider become solid to balls.
        if (t >= 1) {
            if (auto* c = Circle(sceneObject())) c->SetTrigger(false);
            co_return;
        }
        if (t > 0.8f && t < 0.81f)
            if (SoundBase* bank = SoundBase::Instance.get()) bank->PlaySwish(0);
        t = static_cast<float>(pf::Time::time() - start) * speed;
        transform().SetLocalPosition({x.Evaluate(t), y.Evaluate(t), 0});
        co_await pf::EndOfFrame();
    }
}

void Bug::MoveOut() {
    // A second call would start the flight and its sound again.
    if (leaving_) return;
    leaving_ = true;
    // A hop or knock still running would go on writing the position and fight with the flight.
    // This must come before FlyOut is started, or it would stop that as well.
    StopAllRoutines();
    transform().SetParent(nullptr, true);
    // The knock may have been cut off in mid-squash.
    transform().SetLocalScale({1, 1, 1});
    // On its way out it no longer stops or scores falling balls.
    if (auto* c = Circle(sceneObject())) c->SetTrigger(true);
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->bugDissapier);
    StartRoutine(FlyOut());
}

pf::Routine Bug::FlyOut() {
    const pf::Vector3 p = transform().position();
    const pf::AnimationCurve x{{0, p.x}, {1, 0}};
    // Rises 3 units in the first half, then heads for (0, 10) in the world. At 0.6 per second the
    // flight lasts about 1.7 s, after which the spider is destroyed.
    const pf::AnimationCurve y{{0, p.y}, {0.5f, p.y + 3}, {1, 10}};
    const double start = pf::Time::time();
    for (;;) {
        const float t = static_cast<float>(pf::Time::time() - start) * 0.6f;
        if (t >= 1) {
            pf::Destroy(&sceneObject());
            co_return;
        }
        transform().SetPosition({x.Evaluate(t), y.Evaluate(t), 0});
        co_await pf::EndOfFrame();
    }
}

void Bug::OnCollisionEnter2D(pf::Collision2D& collision) {
    pf::SceneObject* o = collision.gameObject;
    if (!o || o->isDestroying() || leaving_) return;
    if (o->name().find("ball") == std::string::npos) return;
    LevelState* m = LevelOrNull();
    StartRoutine(SoundCounter());
    if (m && m->bugSounds < kMaxHitSounds)
        if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->bug);

    // A ball dropping dead onto a spider's crown would balance there: it rolls off to a side.
    if (auto* rb = o->GetComponent<pf::Rigidbody2D>()) {
        const pf::Vector2 v = rb->velocity();
        if (std::fabs(v.x) < kMinSideSpeed) {
            const float dx = o->transform().position().x - transform().position().x;
            const float side = std::fabs(dx) > 0.01f ? (dx > 0 ? 1.0f : -1.0f)
                                                     : (decor::Range(0, 2) == 0 ? -1.0f : 1.0f);
            rb->SetVelocity({side * kMinSideSpeed, v.y});
        }
    }
    int hits = 1;
    if (ball* b = o->GetComponent<ball>()) {
        if (b->HitBug + 1 < 3) ++b->HitBug;  // 1, 2, 2, ...
        hits = b->HitBug;
    }
    const pf::Vector3 at = transform().position();
    if (m) m->events.Publish(PointsScored{score * hits * (color + 1), at});

    if (knock_) StopRoutine(knock_);
    knock_ = StartRoutine(Knock(o->transform().position()));

    if (color == 2) {
        if (SoundBase* bank = SoundBase::Instance.get(); bank && bank->combo.size() > 5)
            bank->PlayOneShot(bank->combo[5]);
        ChangeColor(1);
        if (creatorBall* builder = creatorBall::Instance.get())
            if (pf::SceneObject* bonus =
                    builder->createBall(at + pf::Vector3{0, 1, 0}, BallColor::random, false, 1))
                if (ball* bb = bonus->GetComponent<ball>()) bb->StartFall();
    }
}

void Bug::OnCollisionStay2D(pf::Collision2D& collision) {
    pf::SceneObject* o = collision.gameObject;
    if (!o || o->isDestroying()) return;
    auto* rb = o->GetComponent<pf::Rigidbody2D>();
    // Catches balls that have come to rest on the spider after the first contact. They get twice
    // the side speed of the first push, and a centred one goes right without a draw, so resting
    // contacts do not use up the random sequence.
    if (!rb || rb->velocity().magnitude() >= kMinSideSpeed) return;
    const float dx = o->transform().position().x - transform().position().x;
    const float side = std::fabs(dx) > 0.01f ? (dx > 0 ? 1.0f : -1.0f) : 1.0f;
    rb->SetVelocity({side * 2 * kMinSideSpeed, rb->velocity().y});
}

pf::Routine Bug::Knock(pf::Vector3 from) {
    pf::Vector3 away = transform().position() - from;
    away.z = 0;
    const float len = away.magnitude();
    // Scaled to a fixed length, so the push does not depend on where the ball's centre was: a ball
    // straight above moves the spider 0.5 down. When the centres coincide there is no direction to
    // scale, and down is used.
    away = len > 1e-4f ? away * (kKnockDistance / len) : pf::Vector3{0, -kKnockDistance, 0};
    const pf::Vector3 rest{0, 0, 0};
    const pf::Vector3 pushed = rest + away;  // the slot is not turned or scaled
    // Leg 0 pushes out and squashes, leg 1 returns to the slot's origin and full size. Because k
    // stops at 1, leg 0 ends exactly where leg 1 begins, and there is no wait between them.
    for (int leg = 0; leg < 2; ++leg) {
        const pf::Vector3 p0 = leg == 0 ? transform().localPosition() : pushed;
        const pf::Vector3 p1 = leg == 0 ? pushed : rest;
        const pf::Vector3 s0 = leg == 0 ? pf::Vector3{1, 1, 1} : kSquash;
        const pf::Vector3 s1 = leg == 0 ? kSquash : pf::Vector3{1, 1, 1};
        const double start = pf::Time::time();
        for (;;) {
            const float t = static_cast<float>(pf::Time::time() - start) / kKnockSeconds;
            const float k = t < 1 ? t : 1;
            transform().SetLocalPosition(pf::Vector3::Lerp(p0, p1, k));
            transform().SetLocalScale(pf::Vector3::Lerp(s0, s1, k));
            if (t >= 1) break;
            co_await pf::EndOfFrame();
        }
    }
}

pf::Routine Bug::SoundCounter() {
    LevelState* m = LevelOrNull();
    if (m) ++m->bugSounds;
    co_await pf::Wait(0.3);
    if (m && LevelOrNull() == m) --m->bugSounds;  // unless the level ended meanwhile
}

// ---- the spider row's callers on the builder and the controller -----------------------------

void creatorBall::CreateBug(pf::Vector3 pos, int /*value*/) {
    std::vector<Bug*> in = Bug::InPlace();
    // With the row full, no spider is added: a random plain one is raised to colour 1 instead, and
    // if none is plain the call changes nothing.
    if (static_cast<int>(in.size()) < Bug::kMaxInPlace) {
        pf::Instantiate(bug, pos, pf::Quaternion::identity());
        return;
    }
    std::vector<Bug*> plain;
    for (Bug* b : in)
        if (b->color == 0) plain.push_back(b);
    if (plain.empty()) return;
    plain[static_cast<size_t>(decor::Range(0, static_cast<int>(plain.size())))]->ChangeColor(1);
}

void creatorBall::ShowBugs() {
    // Each level's spiders hop the same way for the same level, whatever the seed.
    const LevelState* live = LevelOrNull();
    const int level = live ? live->currentLevel : 0;
    decor::Seed(static_cast<uint64_t>(level) + 1);
    if (!bug) {
        pf::Log("spiders", "the field builder has no spider template; no spiders in this level");
        return;
    }
    CreateBug({-10, -3, 0}, 0);
    CreateBug({10, -3, 0}, 0);
}

void SendBugsAway() {
    for (int i = 0; i < 2; ++i) {
        std::vector<Bug*> in = Bug::InPlace();
        if (in.empty()) return;
        in[static_cast<size_t>(decor::Range(0, static_cast<int>(in.size())))]->MoveOut();
    }
}

void RegisterBugSimFields() {
    pf::sim::SetSnapshotField("spiders", [] {
        pf::sim::Json slots = pf::sim::Json::array();
        for (pf::Transform* slot : Bug::Slots()) {
            Bug* b = nullptr;
            if (slot->childCount() > 0 && !slot->GetChild(0)->sceneObject().isDestroying())
                b = slot->GetChild(0)->sceneObject().GetComponent<Bug>();
            // One entry for each slot, with null for an empty one, so a spider's position in the
            // array tells its slot: [null, 0, 2] is a plain spider in the second slot and a golden
            // one in the third.
            slots.push_back(b ? pf::sim::Json(b->color) : pf::sim::Json(nullptr));
        }
        return slots;
    });
}
