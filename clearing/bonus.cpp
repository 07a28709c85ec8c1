// The floating bonus pickups and the electric liana they can switch on.
#include "clearing/bonus.hpp"

#include <cmath>
#include <string>

#include "field/ball.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider2d.hpp"
#include "sound/sound_base.hpp"
#include "state/game_status.hpp"

namespace {
// The level that brings the pickups and the liana; later levels keep them.
constexpr int kFirstBonusLevel = 41;
// Lies between the entry points at x = 3 and -3 and the targets at x = -5 and 5, so a pickup
// passes it before it reaches its target, and Update can remove it there.
constexpr float kGoneX = 4.0f;  // past the walls

float Now() {
    return static_cast<float>(pf::Time::timeSinceLevelLoad());
}

bool Has(const std::string& s, const char* part) {
    return s.find(part) != std::string::npos;
}
}  // namespace

void bonus::Awake() {
    StartRoutine(Settle());
    timed = Now();
    pf::Transform& t = transform();
    const std::string& name = sceneObject().name();
    // Only the score pickup gets a random height. The others keep the height they were created
    // with.
    if (Has(name, "bonus_score")) {
        const pf::Vector3 p = t.position();
        t.SetPosition({p.x, static_cast<float>(pf::Random::Range(-2, 5)), -10});
    }
    revertButterFly = pf::Random::Range(0, 2);
    const float y = t.position().y;
    const pf::Vector3 s = t.localScale();
    if (revertButterFly == 1) {
        t.SetPosition({3, y, -10});
        target = {3 - 8, y, s.z};
    } else {
        t.SetPosition({-3, y, -10});
        // The picture is mirrored for the flight to the right.
        t.SetLocalScale({-s.x, s.y, s.z});
        target = {-3 + 8, y, s.z};
    }
}

pf::Routine bonus::Settle() {
    co_await pf::Wait(0.2);
}

void bonus::Update() {
    const pf::Vector3 p = transform().position();
    // The share of the remaining way covered by each call grows with age: 2 % at 1 s, 10 % at 5 s.
    // The pickup therefore starts slowly and gathers speed.
    transform().SetPosition(pf::Vector3::Lerp(p, target, (Now() - timed) * 0.02f));
    if (std::fabs(transform().position().x) > kGoneX) pf::Destroy(&sceneObject());
}

void bonus::OnTriggerEnter2D(pf::Collider2D& other) {
    pf::SceneObject& o = other.sceneObject();
    ball* b = o.GetComponent<ball>();
    if (o.name().rfind("ball", 0) != 0 || !b || !b->setTarget) return;
    if (Has(sceneObject().name(), "bonus_liana") && !LevelState::ElectricBoost)
        if (LevelState* level = LevelOrNull()) ToggleLiana(*level);
    pf::Destroy(&sceneObject());
}

pf::Routine SendScorePickups(LevelState& level) {
    for (;;) {
        co_await pf::Wait(pf::Random::Range(5, 20));
        pf::Instantiate(level.BonusScore);
    }
}

pf::Routine SendLianaPickups(LevelState& level) {
    for (;;) {
        co_await pf::Wait(pf::Random::Range(30, 120));
        pf::Instantiate(level.BonusLiana);
    }
}

void ToggleLiana(LevelState& level) {
    LevelState::ElectricBoost = !LevelState::ElectricBoost;
    if (level.ElectricLiana) level.ElectricLiana->SetActive(LevelState::ElectricBoost);
}

void StartPickups(pf::Component& owner, LevelState& level) {
    // A liana caught in another level does not carry over.
    if (LevelState::ElectricBoost) ToggleLiana(level);
    if (level.currentLevel < kFirstBonusLevel) return;
    owner.StartRoutine(SendScorePickups(level));
    owner.StartRoutine(SendLianaPickups(level));
}

void StrikeLianaRow(LevelState& level, pf::SceneObject& landed) {
    if (!LevelState::ElectricBoost || CurrentGameState() != GameState::Playing) return;
    ToggleLiana(level);
    if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayOneShot(bank->spark);
    if (ball* b = landed.GetComponent<ball>()) b->DestroyLine();
}
