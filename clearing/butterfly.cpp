#include "clearing/butterfly.hpp"

#include <string>

#include "clearing/bug.hpp"
#include "field/ball.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

namespace {
// A butterfly leaves once it is this far out to either side.
constexpr float kGoneX = 4.0f;
constexpr float kFlightLength = 18.0f;
constexpr double kStep = 0.02;
}  // namespace

void butterfly::Start() {
    if (const LevelState* m = LevelOrNull()) {
        isPaused = m->isPaused;
        arcadeMode = m->arcadeMode;
    }
    const float h = static_cast<float>(decor::Range(-2, 5));
    if (revertButterFly == 1) {
        transform().SetPosition({3, h, -20});
    } else {
        if (auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>()) sr->flipX = true;
        transform().SetPosition({-3, h, -20});
    }
    tempPosition = transform().position();
    targetPrepare = tempPosition - pf::Vector3{kFlightLength * revertButterFly, 0, 0};
    startTime = static_cast<float>(pf::Time::time());
    StartRoutine(Fly());
}

pf::Routine butterfly::Fly() {
    const float speed = arcadeMode ? 0.3f : 1.0f;
    for (;;) {
        if (isPaused) co_return;
        const float t = (static_cast<float>(pf::Time::time()) - startTime) * speed;
        transform().SetPosition(pf::Vector3::Lerp(tempPosition, targetPrepare, t / kFlightLength));
        if (pf::Vector3::Distance(transform().position(), targetPrepare) < 1) co_return;
        co_await pf::Wait(kStep);
    }
}

void butterfly::Update() {
    const float x = transform().position().x;
    if (x < -kGoneX || x > kGoneX) pf::Destroy(&sceneObject());
}

void butterfly::OnTriggerEnter2D(pf::Collider2D& other) {
    pf::SceneObject& o = other.sceneObject();
    if (o.name().rfind("ball", 0) != 0) return;
    // StartFall clears setTarget, so dropped balls pass through without effect.
    if (ball* b = o.GetComponent<ball>(); b && b->setTarget) pf::Destroy(&sceneObject());
}

void creatorButterFly::Awake() {
    butterFly = butterFly_hd;
}

void creatorButterFly::Start() {
    if (!flyInThisScene || !butterFly) return;
    if (LevelState* level = LevelOrNull()) LevelOwner().StartRoutine(SendButterflies(*level));
}

void creatorButterFly::createButterFly(int revertButterFly) {
    pf::SceneObject* b = pf::Instantiate(butterFly, transform().position(), transform().rotation());
    if (!b) return;
    // The side must be set before the butterfly's Start reads it.
    if (auto* c = b->GetComponent<butterfly>()) c->revertButterFly = revertButterFly;
}

pf::Routine SendButterflies(LevelState& level) {
    for (;;) {
        co_await pf::Wait(decor::Range(5, 10));
        // Only over a field in play: none over the goal popup, the win or a pause.
        if (CurrentGameState() != GameState::Playing) continue;
        level.revertButterFly = -level.revertButterFly;
        pf::SceneObject* creator = pf::Find("Creator");
        PF_CHECK(creator, "the scene lost \"Creator\"");
        if (auto* spawner = creator->GetComponent<creatorButterFly>())
            spawner->createButterFly(level.revertButterFly);
    }
}
