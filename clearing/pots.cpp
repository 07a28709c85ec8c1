#include "clearing/pots.hpp"

#include <string>

#include "platform/core/engine.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "field/ball.hpp"
#include "state/level_state.hpp"
#include "sound/sound_base.hpp"

void ball::SplashDestroy() {
    if (setTarget)
        if (LevelState& level = Level(); level.newBall2.get() == &sceneObject())
            level.newBall2.reset();  // a shot that ends here frees the launcher
    pf::Destroy(&sceneObject());
}

void Pot::OnCollisionEnter2D(pf::Collision2D& collision) {
    pf::SceneObject* o = collision.gameObject;
    // A substring match: an object with "ball" in its name but no ball component still passes and
    // is destroyed below.
    if (!o || o->isDestroying() || o->name().find("ball") == std::string::npos) return;
    ball* b = o->GetComponent<ball>();
    // Only a ball that fell out of the field scores; touching two pots at once counts once,
    // as the first contact already destroys it.
    if (b && b->falling && !b->setTarget) PlaySplash({o->transform().position().x, 0});
    if (b)
        b->SplashDestroy();
    else
        pf::Destroy(o);
    // Stops the physics of the doomed object, so it makes no further contacts.
    if (auto* rb = o->GetComponent<pf::Rigidbody2D>()) rb->SetKinematic(true);
    for (pf::Collider2D* c : o->GetComponents<pf::Collider2D>()) c->SetEnabled(false);
}

void Pot::PlaySplash(pf::Vector2 /*pos*/) {
    StartRoutine(SoundsCounter());
    LevelState& level = Level();
    if (level.potSounds <= 3)
        if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->pops);
    const pf::Vector3 p = transform().position();
    if (splashTemplate)
        if (pf::SceneObject* splash = pf::Instantiate(
                splashTemplate, p + pf::Vector3{-0.35f, 0.9f, 0}, pf::Quaternion::identity()))
            pf::Destroy(splash, 2);
    level.events.Publish(BallPotted{score * LevelState::doubleScore, p + pf::Vector3{0, 1, 0}});
}

pf::Routine Pot::SoundsCounter() {
    LevelState* level = &Level();
    ++level->potSounds;
    co_await pf::Wait(0.2);
    if (LevelOrNull() == level) --level->potSounds;  // unless the level ended meanwhile
}

void Pot::Update() {
    if (label) label->text = std::to_string(score * LevelState::doubleScore);
}
