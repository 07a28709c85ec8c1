// The shot ball: launch on release, steady flight, what stops it, the cell search and the snap.
#include "field/ball.hpp"
#include "levels/names.hpp"

#include "platform/physics/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include "field/bouncer.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "field/lock_level_rounded.hpp"
#include "levels/level_data.hpp"
#include "platform/core/check.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/flight_rules.hpp"
#include "shooting/launcher.hpp"
#include "sound/sound_base.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

namespace {
constexpr size_t kMaxPushed = 50;
// A free cell this far from where the ball stopped is not a place it could have reached: the
// field around it is full and the shot is lost (about 0.6 s of searching).
constexpr float kGiveUpRadius = 3.0f;
// Nearer than this a push-back pushes no harder: a ball at the point it is pushed from (or a
// hair away, after the field moved) would otherwise be thrown across the screen.
constexpr float kMinPushDistance = 0.5f;
// A flying ball touches what comes this near its centre (its box's corners).
constexpr float kTouchReach = 0.36f;
// A flying ball's centre this far past a border has left the play area.
constexpr float kOutOfPlay = 1.0f;

void PlaySwish() {
    if (SoundBase* bank = SoundBase::Instance.get())
        if (!bank->swish.empty()) bank->PlayOneShot(bank->swish[0]);
}

}  // namespace

pf::Ref<pf::SceneObject> ball::lastShotCell;

namespace {
const ball::Flight kFlight{[](ball& b) { b.StartFlight(); }, [](ball& b) { b.UpdateFlight(); },
                           [](ball& b) { b.SnapToCell(); },
                           [](ball& b, pf::SceneObject& other) { b.Contact(other); }};
}  // namespace

void InstallBallFlight() {
    ball::flight = &kFlight;
}

float ball::Now() {
    return static_cast<float>(pf::Time::timeSinceLevelLoad());
}

void ball::StartFlight() {
    Meshes = pf::Find("-Ball");
    PF_CHECK(Meshes, "the scene lost \"-Ball\"");
    {
        const LevelState* m = &Level();
        bottomBorder = m->bottomBorder;
        topBorder = m->topBorder;
        leftBorder = m->leftBorder;
        rightBorder = m->rightBorder;
        gameOverBorder = m->gameOverBorder;
        gameOver = m->gameOver;
        isPaused = m->isPaused;
    }
    meshPos = {-1000, -1000, -10};
    dropTarget = transform().position();
}

void ball::TryLaunch() {
    if (!pf::Input::GetMouseButtonUp(0)) return;
    if (launched || setTarget || !newBall) return;
    LevelState* m = &Level();
    if (m->newBall2 || m->gameOver) return;
    const GameState s = CurrentGameState();
    if (s != GameState::Playing && s != GameState::WaitForTarget2) return;
    pf::Camera* cam = pf::Camera::main();
    if (!cam) return;
    const pf::Vector2 mouse = pf::Input::mousePosition();
    pf::Vector3 p = cam->ScreenToWorldPoint({mouse.x, mouse.y, 0});
    if (!(p.y > shot::kLaunchLineY)) return;
    p.z = 0;

    launched = true;
    PlaySwish();
    const pf::Vector3 pos = transform().position();
    worldPos = {p.x, p.y};
    mTouchOffsetX = p.x - pos.x;
    mTouchOffsetY = p.y - pos.y;
    const float a = std::atan2(mTouchOffsetY, mTouchOffsetX);
    xOffset = std::cos(a);
    yOffset = std::sin(a);
    speed = {xOffset, yOffset};
    if (!fireBall)
        if (auto* circle = sceneObject().GetComponent<pf::CircleCollider2D>())
            circle->SetEnabled(true);
    target = p;
    setTarget = true;
    startTime = Now();
    dropTarget = pos;
    stepFrom_ = pos;
    m->newBall = &sceneObject();
    m->newBall2 = &sceneObject();
    // A slow start in the aiming direction; the speed rule brings it up to speed.
    if (auto* rb = sceneObject().GetComponent<pf::Rigidbody2D>()) {
        const pf::Vector3 f = target - dropTarget;
        rb->AddForce({f.x, f.y});
    }
}

void ball::UpdateFlight() {
    TryLaunch();
    LevelState* m = &Level();
    auto* rb = sceneObject().GetComponent<pf::Rigidbody2D>();
    const pf::Vector3 pos = transform().position();

    if (setTarget && rb && pos != target && !stopedBall && !isPaused && m->dropDownTime < Now())
        rb->SetVelocity(shot::SpeedRule(rb->velocity(), touchedTop));

    if (setTarget) {
        // The travel direction is the velocity's: a release just above the launch line leaves
        // target.y below 0 on a ball that rises.
        const float vy = rb ? rb->velocity().y : 0.0f;
        if (pos.y <= bottomBorder && (target.y < 0 || vy < 0)) {
            Lose();
            return;
        }
        if (fireBall && rb &&
            ((pos.x <= leftBorder && target.x < 0) || (pos.x >= rightBorder && target.x > 0))) {
            target = {-target.x, target.y, 0};
            pf::Vector2 v = rb->velocity();
            rb->SetVelocity({-v.x, v.y});
        }
        if (rb && pos.y >= topBorder && (target.y > 0 || vy > 0) &&
            !LevelData::Rules().stopsAtTop && !touchedTop) {
            touchedTop = true;
            pf::Vector2 v = rb->velocity();
            rb->SetVelocity({v.x, -std::fabs(v.y)});
            // It travels down from here: the bottom rule loses it if nothing stops it.
            target = {target.x, -std::fabs(target.y), 0};
        }
        // Nothing brings back a ball that got past the walls (over their tops), or above the
        // top of a turning field, which has no top bar: the shot is lost.
        const bool aboveRounded = !LevelData::Rules().stopsAtTop && pos.y > topBorder + kOutOfPlay;
        if (!fireBall &&
            (aboveRounded || pos.x < leftBorder - kOutOfPlay || pos.x > rightBorder + kOutOfPlay)) {
            Lose();
            return;
        }
    }

    // A fire ball that left the screen ends its shot there.
    if (fireBall && (pos.y <= -10 || pos.y >= 5) && !destroyed && setTarget && m)
        m->events.Publish(FireShotEnded{&sceneObject()});
}

void ball::Lose() {
    findMesh = false;
    StopBall(false, nullptr);
    // No search follows: the cells must not stay solid for the next shot.
    if (creatorBall* builder = creatorBall::Instance.get()) builder->OffGridColliders();
    // Out of play at once: it takes no cell, is hit by nothing and counts in no slide; the pop
    // animation removes it (and with it the launch lock) a second later.
    if (mesh)
        if (Grid* g = mesh->GetComponent<Grid>(); g && g->Busy() == &sceneObject())
            g->Busy(nullptr);
    sceneObject().SetLayer(layer::Popped);
    for (pf::Collider2D* c : sceneObject().GetComponents<pf::Collider2D>()) c->SetEnabled(false);
    Level().events.Publish(ShotLost{&sceneObject()});
}

void ball::SnapToCell() {
    // Where this step starts: a touch found after it is traced back along this move.
    if (setTarget) stepFrom_ = transform().position();
    LevelState* m = &Level();
    if (m->gameOver || !stopedBall) return;
    transform().SetPosition(meshPos);
    stopedBall = false;
    if (newBall) {
        newBall = false;
        // A field ball shows one collider on the "Ball" layer (its box), as the neighbour
        // lists count colliders; the circle's job, bouncing in flight, is done.
        if (auto* circle = sceneObject().GetComponent<pf::CircleCollider2D>())
            circle->SetEnabled(false);
        // A swallowed shot takes its turn but is no field ball.
        sceneObject().SetLayer(destroyed ? layer::Popped : layer::Ball);
        m->checkBall = &sceneObject();
        SetEnabled(false);
    }
}

void ball::Contact(pf::SceneObject& o) {
    if (!setTarget) return;
    const std::string& other = o.name();
    const std::string& self = sceneObject().name();
    const bool selfBug = self.find("bug") != std::string::npos;
    if (other.find("ball") != std::string::npos && !selfBug) {
        ball* ob = o.GetComponent<ball>();
        if (ob && ob->enabled()) return;  // another launcher or flying ball
        bool swallowed = false;
        const PieceRow& piece = PieceOfTag(o.tag());
        if (piece.touch == OnTouch::Swallows && CurrentGameState() == GameState::Playing &&
            !destroyed) {
            if (SoundBase* bank = SoundBase::Instance.get()) bank->PlayNamed(piece.touchSound);
            // Unseen and untouchable; it still takes its cell.
            Level().events.Publish(BallRemoved{&sceneObject()});
            swallowed = true;
        }
        if (!fireBall) {
            BackToFirstTouch(o);
            StopBall(true, &o.transform());
            return;
        }
        Level().events.Publish(FireBallTouched{&sceneObject(), &o});
        // Nothing is left of a swallowed fire ball to fly on: its shot ends here.
        if (swallowed && setTarget) Level().events.Publish(FireShotEnded{&sceneObject()});
        return;
    }
    if (other.rfind("ball", 0) == 0 && self.rfind("bug", 0) == 0) {
        if (o.tag() == sceneObject().tag()) pf::Destroy(&o);
        return;
    }
    if (other == "TopBorder" && LevelData::Rules().stopsAtTop && !findMesh) {
        if (fireBall) {
            StopBall(true, nullptr);
            Level().events.Publish(FireShotAtTop{&sceneObject()});
            return;
        }
        BackToFirstTouch(o);
        StopBall(true, nullptr);
    }
}

void ball::BackToFirstTouch(pf::SceneObject& o) {
    // The touch is heard after the physics step in which it began; the ball has gone on up to
    // one step (0.3 units at full speed) into what it touched. Put it back where it first
    // touched anything on the way: `o`, or another field ball it met in the same step.
    const pf::Vector3 now = transform().position();
    const pf::Vector2 from{stepFrom_.x, stepFrom_.y}, to{now.x, now.y};
    std::vector<pf::Collider2D*> theirs = o.GetComponents<pf::Collider2D>();
    const float reach = (to - from).magnitude() + kTouchReach;
    for (pf::Collider2D* c : pf::Physics2D::OverlapCircleAll(to, reach, layer::Mask(layer::Ball)))
        if (&c->sceneObject() != &o) theirs.push_back(c);
    float first = -1;
    for (pf::Collider2D* mine : sceneObject().GetComponents<pf::Collider2D>()) {
        if (!mine->enabled()) continue;
        for (pf::Collider2D* other : theirs) {
            if (!other->enabled()) continue;
            const float f = pf::Physics2D::CastFraction(*mine, from, to, *other);
            if (f >= 0 && (first < 0 || f < first)) first = f;
        }
    }
    // None on the straight way: the step bent at a wall, or the touch is a graze within the
    // shapes' skin; it stays where the touch was heard.
    if (first < 0) return;
    pf::Vector3 at = pf::Vector3::Lerp(stepFrom_, now, first);
    at.z = now.z;
    transform().SetPosition(at);
}

void ball::StopBall(bool pulltoMesh, pf::Transform* otherBall) {
    launched = true;
    LevelState::lastBall = transform().position();
    if (creatorBall* builder = creatorBall::Instance.get()) builder->EnableGridColliders();
    target = pf::Vector3::zero();
    setTarget = false;
    if (auto* rb = sceneObject().GetComponent<pf::Rigidbody2D>()) rb->SetVelocity({0, 0});
    findMesh = true;
    if (auto* box = sceneObject().GetComponent<pf::BoxCollider2D>()) {
        box->SetOffset({0, 0});
        box->SetSize({0.5f, 0.5f});
    }
    if (auto* sr = sceneObject().GetComponent<pf::SpriteRenderer>();
        sr && sr->sprite && !boosts.empty() && sr->sprite == boosts[0])
        Level().events.Publish(ColourBallStopped{&sceneObject()});
    if (pulltoMesh) StartRoutine(pullToMesh(otherBall));
}

bool ball::ScanCells(pf::Vector3 c, float radius, pf::Ref<pf::SceneObject>& best) {
    for (pf::Collider2D* hit :
         pf::Physics2D::OverlapCircleAll({c.x, c.y}, radius, layer::Mask(layer::Mesh))) {
        pf::SceneObject& cell = hit->sceneObject();
        Grid* g = cell.GetComponent<Grid>();
        if (!g) {
            Lose();
            return false;
        }
        if (pf::SceneObject* in = g->Busy()) {
            // A fire ball ends among the balls it burnt: their cells are as good as free.
            ball* b = in->GetComponent<ball>();
            if (!fireBall || !b || !b->destroyed || in == &sceneObject()) continue;
        }
        findMesh = false;
        stopedBall = true;
        const pf::Vector3 cp = cell.transform().position();
        // The highest free cell wins; among cells of equal height the one the query returns later.
        if (meshPos.y <= cp.y) {
            meshPos = cp;
            best = &cell;
        }
    }
    return true;
}

pf::Routine ball::pullToMesh(pf::Transform* otherBall) {
    // The landed ball's own push-back goes away from the ball it hit.
    pushFrom_ = otherBall ? &otherBall->sceneObject() : nullptr;
    pf::Ref<pf::SceneObject> best;
    float r = 0.2f;
    while (findMesh) {
        const pf::Vector3 c = transform().position();
        if (!ScanCells(c, 0.1f, best)) co_return;
        if (findMesh && !ScanCells(c, r, best)) co_return;
        if (best) {
            if (Grid* g = best->GetComponent<Grid>()) {
                g->Busy(&sceneObject());
                if (newBall) lastShotCell = best;
                if (auto* bo = sceneObject().GetComponent<bouncer>()) bo->offset = g->offset;
            }
            if (!LevelData::Rules().scrolls)
                if (LockLevelRounded* wheel = LockLevelRounded::Instance.get())
                    wheel->Rotate(target, transform().position());
        }
        if (Meshes) transform().SetParent(&Meshes->transform(), true);
        if (auto* rb = sceneObject().GetComponent<pf::Rigidbody2D>()) {
            rb->SetEnabled(false);  // static from now on, also before the removal takes effect
            pf::Destroy(rb);
        }
        co_await pf::NextPhysicsStep();
        dropTarget = transform().position();
        if (findMesh) r += 0.2f;
        if (r > kGiveUpRadius) {
            Lose();
            co_return;
        }
        co_await pf::NextPhysicsStep();
    }
    LevelState* m = &Level();
    m->events.Publish(ShotLanded{&sceneObject()});
    if (best) {
        m->animTable.clear();
        PlayHitAnim(transform().position(), m->animTable);
    }
    if (creatorBall* builder = creatorBall::Instance.get()) builder->OffGridColliders();
    co_await pf::Wait(0.5);
}

void ball::PlayHitAnim(pf::Vector3 newBallPos, AnimTable& animTable) {
    const pf::Vector3 p = transform().position();
    const std::vector<pf::Collider2D*> hits =
        pf::Physics2D::OverlapCircleAll({p.x, p.y}, 0.5f, layer::Mask(layer::Ball));
    for (pf::Collider2D* c : hits) {
        pf::SceneObject& o = c->sceneObject();
        if (animTable.size() >= kMaxPushed) break;
        if (animTable.count(AnimKey(o)) || &o == &sceneObject()) continue;
        if (ball* b = o.GetComponent<ball>()) b->PlayHitAnimCorStart(newBallPos, 0.15f, animTable);
    }
    if (hits.empty() || animTable.count(AnimKey(sceneObject()))) return;
    // This ball is the one that landed: it gives way to the ball it hit, or else to the first
    // other ball around it (never to itself, which the query may well return first).
    pf::SceneObject* from = pushFrom_.get();
    if (!from || from == &sceneObject())
        for (pf::Collider2D* c : hits)
            if (&c->sceneObject() != &sceneObject()) {
                from = &c->sceneObject();
                break;
            }
    if (from) PlayHitAnimCorStart(from->transform().position(), 0, animTable);
}

void ball::PlayHitAnimCorStart(pf::Vector3 newBallPos, float force, AnimTable& animTable) {
    if (animStarted) return;
    StartRoutine(PlayHitAnimCor(newBallPos, force, animTable));
    PlayHitAnim(newBallPos, animTable);
}

pf::Routine ball::PlayHitAnimCor(pf::Vector3 newBallPos, float force, AnimTable& animTable) {
    animStarted = true;
    animTable[AnimKey(sceneObject())] = &sceneObject();
    // Where the ball rests from now on, also for a piece that is not pushed at all: a slide of
    // the field reads it while the push lasts.
    pushHome_ = transform().localPosition();
    if (sceneObject().CompareTag(tag::CenterBall)) co_return;  // the centre piece never moves
    co_await pf::NextPhysicsStep();
    const float dist = pf::Vector3::Distance(transform().position(), newBallPos);
    force = 1 / std::max(dist, kMinPushDistance) + force;
    pf::Vector3 dir = transform().position() - newBallPos;
    pf::Transform* parent = transform().parent();
    if (!parent || !std::isfinite(dist)) {
        animStarted = false;
        co_return;
    }
    // Push along the field's own axes when it is turned (Rounded levels).
    const float angle = parent->parent() ? parent->parent()->eulerAngles().z : 0.0f;
    dir = (pf::Quaternion::AngleAxis(angle, {0, 0, -1}) * dir).normalized();
    const pf::Vector3 from = transform().localPosition();
    pushHome_ = from;
    const pf::Vector3 to = from + dir * force / 10;
    const float speedOut = force * 5;
    if (std::isfinite(to.x) && std::isfinite(to.y)) {
        pf::Vector3 start = from;
        pf::Vector3 end = to;
        for (int leg = 0; leg < 2; ++leg) {
            const float t0 = Now();
            for (;;) {
                if (falling || destroyed) co_return;
                const float s = (Now() - t0) * speedOut;
                transform().SetLocalPosition(pf::Vector3::Lerp(start, end, s));
                if (s >= 1) break;
                co_await pf::NextFrame();
            }
            start = transform().localPosition();
            end = from;
        }
    }
    transform().SetLocalPosition(from);
    animStarted = false;
}

void ball::PushBallAFterWin() {
    if (auto* box = sceneObject().GetComponent<pf::BoxCollider2D>()) {
        box->SetOffset({0, 0});
        box->SetSize({0.5f, 0.5f});
    }
    setTarget = true;
    startTime = Now();
    target = pf::Vector3::zero();
    pf::Ref<ball> self(this);
    Invoke(
        [self] {
            if (LevelState* level = LevelOrNull(); self && level)
                level->events.Publish(WinShotReleased{&self->sceneObject()});
        },
        0.4);
}

void ball::CheckBallCrossedBorder() {
    const pf::Vector3 p = transform().position();
    if (!pf::Physics2D::OverlapCircleAll({p.x, p.y}, 0.1f,
                                         layer::Mask(layer::Rounded) | layer::Mask(layer::Launcher))
             .empty())
        Level().events.Publish(BallRemoved{&sceneObject()});
}
