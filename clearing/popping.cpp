// Colour groups: the check after a shot, the group search, the pop routine and the single pop.
#include <algorithm>
#include <string>
#include <vector>

#include "clearing/popping.hpp"
#include "field/ball.hpp"
#include "field/color_ball_script.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "levels/piece_kinds.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "sound/sound_base.hpp"
#include "state/game_status.hpp"

namespace {
// A light pops with a ball landed next to it; only this many pieces around a landing are looked at.
constexpr float kLightReach = 0.5f;
constexpr size_t kLightLooks = 10;
}  // namespace

namespace {
constexpr float kFirstRing = 0.9f;  // both radii take exactly the six neighbours of a cell
constexpr float kNextRing = 1.0f;

using List = ball::List;

bool IsBallName(const pf::SceneObject& o) {
    return o.name().rfind("ball", 0) == 0;
}

// The field search from `y`: depth first, each new member searched before y's next hit.
void Grow(List& g, pf::SceneObject& y) {
    const pf::Vector3 p = y.transform().position();
    for (pf::Collider2D* c :
         pf::Physics2D::OverlapCircleAll({p.x, p.y}, kNextRing, layer::Mask(layer::Ball))) {
        pf::SceneObject& z = c->sceneObject();
        if (z.tag() != y.tag() || ball::findInArray(g, &z)) continue;
        // The overlap query reports colliders that merely touch the circle, so the distance
        // between centres decides who is a neighbour.
        if (pf::Vector3::Distance(p, z.transform().position()) > kNextRing) continue;
        g.emplace_back(&z);
        Grow(g, z);
    }
}

void StartExplode(pf::SceneObject& o) {
    if (ball* b = o.GetComponent<ball>()) b->StartRoutine(b->explode());
}

void MarkDestroyed(pf::SceneObject& o) {
    if (ball* b = o.GetComponent<ball>()) b->Destroyed(true);
}
}  // namespace

void ball::FindLight(pf::SceneObject* activatedByBall) {
    if (!activatedByBall) return;
    const pf::Vector3 p = activatedByBall->transform().position();
    const std::vector<pf::Collider2D*> hits =
        pf::Physics2D::OverlapCircleAll({p.x, p.y}, kLightReach, layer::Mask(layer::Ball));
    // Keep them: popping one changes what the others are.
    std::vector<pf::Ref<pf::SceneObject>> near;
    for (size_t i = 0; i < hits.size() && i < kLightLooks; ++i)
        near.emplace_back(&hits[i]->sceneObject());
    for (auto& r : near) {
        pf::SceneObject* o = r.get();
        if (!o || CurrentGameState() != GameState::Playing) continue;
        const PieceRow& piece = PieceOfTag(o->tag());
        if (piece.landing == OnLanding::PopsWithShot) {
            if (ball* b = o->GetComponent<ball>(); b && b->Destroyed()) continue;
            DestroySingle(o, 0);
            // A landed ball that popped with its group already went; it pops once.
            ball* lb = activatedByBall->GetComponent<ball>();
            if (lb && !lb->Destroyed()) DestroySingle(activatedByBall, 0);
        } else if (piece.landing == OnLanding::ShowsColour) {
            if (auto* cbs = o->GetComponent<ColorBallScript>()) cbs->ChangeRandomColor();
        }
    }
}

// Setting true hides the ball and turns off its box at once, while the object lives on until
// explode removes it. Setting false only resets the flag; box and sprite stay as they are.
void ball::Destroyed(bool value) {
    // The colours on offer skip destroyed balls.
    if (destroyed != value) pf::MarkSceneChanged();
    destroyed = value;
    if (!value) return;
    if (auto* box = sceneObject().GetComponent<pf::BoxCollider2D>()) box->SetEnabled(false);
    if (auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>()) sr->SetEnabled(false);
}

void ball::checkNextNearestColor(List& b, int /*counter*/) {
    Grow(b, sceneObject());
}

void ball::checkNearestColor() {
    LevelState& level = Level();
    pf::SceneObject& self = sceneObject();
    const std::string tag = self.tag();

    // Rainbow pieces take the colour of whatever lands.
    for (pf::SceneObject* o : pf::AllObjects())
        if (o->layer() == layer::Ball && o->name().find("Rainbow") != std::string::npos)
            o->SetTag(tag);

    List g{pf::Ref<pf::SceneObject>(&self)};
    const pf::Vector3 p = transform().position();
    // A shot a black hole swallowed still takes its turn, but it matches nothing.
    for (pf::SceneObject* x :
         destroyed ? std::vector<pf::SceneObject*>{} : pf::FindObjectsWithTag(tag)) {
        const float d = pf::Vector3::Distance(p, x->transform().position());
        if (d <= 0 || d > kFirstRing || findInArray(g, x)) continue;
        g.emplace_back(x);
        Grow(g, *x);
    }

    level.countOfPreparedToDestroy = static_cast<int>(g.size());
    const int group = static_cast<int>(g.size());
    if (group < 3) ++level.bounceCounter;
    level.events.Publish(ShotMatched{&self, group});
    if (group >= 3) {
        StartRoutine(DestroyCor(g, 0.00001f));
        level.events.Publish(GroupPopped{group});
    }
    g.clear();
    level.dropingDown = false;
    FindLight(&self);
    level.events.Publish(ShotSettled{&self});
}

pf::Routine ball::DestroyCor(List b, float popDelay) {
    const List l = b;  // our own copy: the caller empties its list
    const long long startFrame = pf::Time::frameCount();
    Level().bounceCounter = 0;
    int total = 0, step = 0, n = 0;
    const bool big = l.size() >= 10;
    for (const auto& r : l) {
        pf::SceneObject* o = r.get();
        if (!o) continue;
        if (IsBallName(*o)) o->SetLayer(layer::Popped);
        StartExplode(*o);
        ++n;
        if (auto* c = sceneObject().GetComponent<pf::Collider2D>()) c->SetEnabled(false);
        if (total >= 4) {
            step += 10;
            total += step;
        }
        total += 10;
        if (l.size() >= 11 && pf::Random::Range(0, 10) >= 6) Level().perfect->SetActive(true);
        MarkDestroyed(*o);
        if (big && n % 20 != 0) continue;
        co_await pf::Wait(popDelay);
    }
    Level().events.Publish(PointsScored{total, transform().position(), startFrame});
}

void ball::DestroySingle(pf::SceneObject* obj, float /*speed*/) {
    LevelState& level = Level();
    level.bounceCounter = 0;
    if (!obj) return;
    if (IsBallName(*obj)) obj->SetLayer(layer::Popped);
    StartExplode(*obj);
    if (const PieceRow& piece = PieceOfTag(obj->tag()); piece.popping == OnPopping::TakesRowDown) {
        if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayNamed(piece.popSound);
        if (ball* light = obj->GetComponent<ball>()) light->DestroyLine();
    }
    MarkDestroyed(*obj);
    level.events.Publish(PointsScored{10, transform().position()});
}

pf::Routine ball::explode() {
    const pf::Vector3 s0 = transform().localScale();
    const pf::Vector3 s1 = s0 * 1.2f;
    if (auto* circle = sceneObject().GetComponent<pf::CircleCollider2D>())
        circle->SetEnabled(false);
    if (auto* box = sceneObject().GetComponent<pf::BoxCollider2D>()) box->SetEnabled(false);
    const float start = Now();
    if (!isPaused)
        while (Now() - start < 0.1f) {
            transform().SetLocalScale(pf::Vector3::Lerp(s0, s1, (Now() - start) * 10));
            co_await pf::EndOfFrame();
        }
    const pf::Template burst = pf::Resources::LoadTemplate("Particles/BubbleExplosion");
    if (burst) {
        pf::Transform* cell = mesh ? &mesh->transform() : nullptr;
        pf::Instantiate(burst, transform().position() + pf::Vector3{0, 0, -20},
                        pf::Quaternion::identity(), cell);
    } else {
        static bool told = false;
        if (!told) pf::Log("popping", "no \"Particles/BubbleExplosion\": balls pop unseen");
        told = true;
    }
    CheckNearCloud();
    if (isTarget && LevelData::Rules().goal == ModeGoal::ClearTop)
        pf::Instantiate(pf::Resources::LoadTemplate("Prefabs/TargetStar"), transform().position(),
                        pf::Quaternion::identity());
    pf::Destroy(&sceneObject(), 1.0);
}

void PopSilently(LevelState& level, pf::SceneObject* obj) {
    if (!obj) return;
    if (IsBallName(*obj)) obj->SetLayer(layer::Popped);
    level.bounceCounter = 0;
    MarkDestroyed(*obj);
    StartExplode(*obj);
}

void PopAllButCentre(LevelState& level) {
    std::vector<pf::Ref<pf::SceneObject>> kids;
    for (pf::Transform* t : level.Balls->transform().children())
        if (!t->sceneObject().CompareTag(tag::CenterBall)) kids.emplace_back(&t->sceneObject());
    for (auto& k : kids)
        if (k) PopSilently(level, k.get());
    level.events.Publish(GroupPopped{});
}
