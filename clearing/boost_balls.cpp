// The boost balls: the colour ball that bursts what is around it, the fire ball that burns through
// the field.
#include <string>

#include "field/ball.hpp"
#include "field/creator_ball.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "sound/sound_base.hpp"
#include "state/level_state.hpp"

namespace {
constexpr float kBurstRadius = 1.0f;
// In front of the ball, so the effect shows over it.
constexpr pf::Vector3 kEffectAt{0, 0, -10};

bool Has(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}

// The effect becomes a child of the ball and so moves with it. A template that cannot be loaded
// costs only the picture: the boost itself still works.
void AttachEffect(pf::SceneObject& to, const char* path) {
    const pf::Template t = pf::Resources::LoadTemplate(path);
    if (!t) {
        pf::Log("boosts", std::string("no \"") + path + "\": the boost ball shows no effect");
        return;
    }
    if (pf::SceneObject* e = pf::Instantiate(t, to.transform().position(),
                                             pf::Quaternion::identity(), &to.transform()))
        e->transform().SetLocalPosition(kEffectAt);
}
}  // namespace

// One counter for all balls, which lets ShowFirework limit the sound across a whole burst.
int ball::fireworks = 0;

void ball::SetBoost(BoostType boostType) {
    if (boostType == BoostType::FiveBallsBoost) return;  // moves only; no ball changes
    sceneObject().SetTag(tag::FreeBall);
    auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>();
    // The sprites start at boost value 1, so value 1 takes entry 0. A value of 0 wraps round to
    // the largest size_t and fails the size test below, which leaves the sprite as it was.
    const size_t entry = static_cast<size_t>(boostType) - 1;
    if (sr && entry < boosts.size()) sr->sprite = boosts[entry];
    if (boostType == BoostType::FireBallBoost) {
        AttachEffect(sceneObject(), "Particles/Fireball");
        if (sr) sr->sortingOrder = 10;
        if (auto* circle = sceneObject().GetComponent<pf::CircleCollider2D>())
            circle->SetEnabled(false);
        fireBall = true;
        // The fire ball is in its own list, so when FireBallContact ends the shot and destroys the
        // list, the ball goes with it.
        fireballArray.emplace_back(&sceneObject());
    } else {
        AttachEffect(sceneObject(), "Particles/Rainbow");
    }
}

void ball::DestroyAround() {
    List l{pf::Ref<pf::SceneObject>(&sceneObject())};
    const pf::Vector3 p = transform().position();
    for (pf::Collider2D* c :
         pf::Physics2D::OverlapCircleAll({p.x, p.y}, kBurstRadius, layer::Mask(layer::Ball))) {
        pf::SceneObject& o = c->sceneObject();
        if (findInArray(l, &o) || o.CompareTag(tag::CenterBall) || Has(o.tag(), tag::Animal) ||
            Has(o.tag(), tag::Empty))
            continue;
        l.emplace_back(&o);
    }
    if (LevelState* level = LevelOrNull()) level->events.Publish(ComboRaised{});
    StartRoutine(DestroyCor(l, 0.001f));
}

void ball::FireBallContact(pf::SceneObject& o) {
    const std::string& tag = o.tag();
    // These objects neither burn nor use up the limit, so the fire ball can touch them freely.
    if (Has(tag, tag::Animal) || Has(tag, tag::Empty) || Has(tag, tag::CenterBall)) return;
    if (fireBallLimit < 1) return;  // already ended; a contact of the same step
    --fireBallLimit;
    // With a limit of 3, the first two contacts each destroy the ball they touch and the third
    // ends the shot: it stops the fire ball and destroys the list.
    if (fireBallLimit >= 1) {
        DestroySingle(&o, 0);
        return;
    }
    StopBall(true, nullptr);
    StartRoutine(DestroyCor(fireballArray, 0.000000000001f));
}

void ball::EndFireShot() {
    LevelState* m = LevelOrNull();
    if (!m) return;
    m->events.Publish(FireShotSpent{&sceneObject()});
    setTarget = false;
    launched = false;
    if (!destroyed) DestroySingle(&sceneObject(), 0);
    // No cell follows: the cells must not stay solid for the next shot.
    if (creatorBall* builder = creatorBall::Instance.get()) builder->OffGridColliders();
    m->checkBall = &sceneObject();
}

void ball::ShowFirework() {
    // Counts each call but plays the hit sound for the first two only, so a large burst does not
    // stack dozens of copies of it.
    ++fireworks;
    if (fireworks <= 2)
        if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->hit);
}
