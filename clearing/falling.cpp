// Detached balls: the neighbour lists, the hanging test, the aftermath sweep and the fall.
#include <algorithm>

#include "clearing/falling.hpp"
#include "field/ball.hpp"
#include "field/bouncer.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levels/level_data.hpp"
#include "clearing/goal_pieces.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/random.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/time.hpp"
#include "platform/curve/animation_curve.hpp"
#include "platform/physics/physics2d.hpp"

namespace {
constexpr float kNearReach = 0.5f;
}

void ball::connectNearBalls() {
    const pf::Vector3 p = transform().position();
    nearBalls.clear();
    for (pf::Collider2D* c :
         pf::Physics2D::OverlapCircleAll({p.x, p.y}, kNearReach, layer::Mask(layer::Ball)))
        if (nearBalls.size() <= 7) nearBalls.emplace_back(&c->sceneObject());
    countNEarBalls = static_cast<int>(nearBalls.size());
}

void ball::connectNearBalls(const pf::OverlapBatch& field) {
    const pf::Vector3 p = transform().position();
    nearBalls.clear();
    for (pf::Collider2D* c : field.OverlapCircleAll({p.x, p.y}, kNearReach))
        if (nearBalls.size() <= 7) nearBalls.emplace_back(&c->sceneObject());
    countNEarBalls = static_cast<int>(nearBalls.size());
}

bool ball::checkNearestBall(std::vector<pf::Ref<pf::SceneObject>>& b) {
    LevelState& m = Level();
    // A new number marks this walk's cluster; 0 is never one, so a new ball is in none.
    if (++m.clusterWalks == 0) ++m.clusterWalks;
    return WalkCluster(b, m.clusterWalks);
}

bool ball::WalkCluster(std::vector<pf::Ref<pf::SceneObject>>& b, unsigned walk) {
    LevelState* m = &Level();
    pf::SceneObject* self = &sceneObject();
    const pf::Vector3 here = transform().position();
    const bool anchors = LevelData::Rules().anchor == ModeAnchor::TopBorder
                             ? m->TopBorder->transform().position().y - here.y <= 0.5f
                             : PieceOfTag(self->tag()).anchorsTurningField;
    if (anchors) {
        // Every member of b is a live ball: the walk runs within one call.
        for (auto& x : b)
            if (ball* xb = x ? x->GetComponent<ball>() : nullptr)
                m->AddToControlArray(*x, xb->controlMark);
        b.clear();
        return true;
    }
    if (controlMark == m->controlEpoch) {
        b.clear();
        return true;
    }
    b.emplace_back(self);
    clusterMark = walk;
    // Nothing in the walk rebuilds a neighbour list, so this one is read in place.
    for (size_t i = 0; i < nearBalls.size(); ++i) {
        pf::SceneObject* zo = nearBalls[i].get();
        if (!zo || zo == self || zo->layer() != layer::Ball) continue;
        ball* zb = zo->GetComponent<ball>();
        if (zb && zb->clusterMark == walk) continue;
        const float d = pf::Vector3::Distance(here, zo->transform().position());
        if (d <= 0 || d > 0.9f) continue;
        ++m->arraycounter;
        if (zb && zb->WalkCluster(b, walk)) return true;
    }
    return false;
}

void ball::StartFall() {
    SetEnabled(false);
    if (mesh)
        if (Grid* g = mesh->GetComponent<Grid>()) g->Busy(nullptr);
    if (isTarget) {
        const ModeGoal goal = LevelData::Rules().goal;
        if (goal == ModeGoal::ClearTop)
            pf::Instantiate(pf::Resources::LoadTemplate("Prefabs/TargetStar"),
                            transform().position(), pf::Quaternion::identity());
        else if (goal == ModeGoal::RescuePieces)
            StartRoutine(FlyToTarget());
    }
    setTarget = false;
    transform().SetParent(nullptr, true);
    sceneObject().SetLayer(layer::Falling);
    sceneObject().SetTag(tag::FreeBall);
    auto* rb = sceneObject().GetComponent<pf::Rigidbody2D>();
    if (!rb) rb = sceneObject().AddComponent<pf::Rigidbody2D>();
    rb->SetKinematic(false);
    rb->SetGravityScale(1);
    rb->SetFreezeRotation(false);
    rb->SetVelocity(rb->velocity() + pf::Vector2{static_cast<float>(pf::Random::Range(-2, 2)), 0});
    if (auto* circle = sceneObject().GetComponent<pf::CircleCollider2D>()) {
        circle->SetEnabled(true);
        circle->SetTrigger(false);
        circle->SetRadius(0.3f);
    }
    // A falling ball meets the pots, the spiders, the walls and other falling balls with its
    // circle alone. Its box stays (it still shapes the body's spin), but no longer makes contacts:
    // nothing heeds a falling ball's box, and hundreds of them falling together cost dearly.
    if (auto* box = sceneObject().GetComponent<pf::BoxCollider2D>()) box->SetExcludeLayers(~0u);
    falling = true;
}

// A collected target of an Animals level dips, then flies to the goal counter turning, and goes.
pf::Routine ball::FlyToTarget() {
    Level().events.Publish(TargetFreed{&sceneObject()});
    const pf::Ref<pf::SceneObject> self(&sceneObject());
    co_await FlyToGoal(self);
}

void ConnectNearBallsGlobal(LevelState& level) {
    level.CheckLosing();
    // Nothing moves while the lists are made: one batch of queries serves the whole field.
    const pf::OverlapBatch field(kNearReach, layer::Mask(layer::Ball));
    for (auto& o : level.fixedBalls)
        if (o && o->layer() == layer::Ball)
            if (ball* b = o->GetComponent<ball>()) b->connectNearBalls(field);
}

void DropCluster(LevelState& level, const std::vector<pf::Ref<pf::SceneObject>>& b) {
    level.bounceCounter = 0;
    for (const auto& r : b) {
        pf::SceneObject* o = r.get();
        if (!o) continue;
        if (o->name().rfind("ball", 0) == 0) o->SetLayer(layer::Popped);
        if (ball* bc = o->GetComponent<ball>(); bc && !bc->destroyed) bc->StartFall();
    }
    level.events.Publish(BallsDetached{static_cast<int>(b.size())});
}

pf::Routine GetBallsForMesh() {
    for (pf::SceneObject* cell : pf::FindObjectsWithTag(tag::Mesh)) {
        Grid* g = cell->GetComponent<Grid>();
        if (!g) continue;
        const pf::Vector3 p = cell->transform().position();
        for (pf::Collider2D* hit :
             pf::Physics2D::OverlapCircleAll({p.x, p.y}, 0.1f, layer::Mask(layer::Ball)))
            g->Busy(&hit->sceneObject());
    }
    co_await pf::Wait(0.2);
}

pf::Routine SweepDetached(LevelState& level) {
    co_await pf::Wait(std::max(0.6f, level.countOfPreparedToDestroy / 50.0f));
    ConnectNearBallsGlobal(level);
    level.destringAloneBall = true;
    level.arraycounter = 0;
    std::vector<pf::Ref<pf::SceneObject>> objects;
    for (pf::SceneObject* o : pf::AllObjects()) objects.emplace_back(o);
    level.ClearControlArray();
    std::vector<pf::Ref<pf::SceneObject>> cluster;
    for (auto& r : objects) {
        pf::SceneObject* o = r.get();
        if (!o || o->layer() != layer::Ball) continue;
        ball* b = o->GetComponent<ball>();
        if (!b || b->controlMark == level.controlEpoch) continue;
        if (b->nearBalls.empty() || b->nearBalls.size() >= 7) continue;
        co_await pf::EndOfFrame();
        if (!r || !(b = r->GetComponent<ball>())) continue;  // gone while we waited
        cluster.clear();
        b->checkNearestBall(cluster);
        if (!cluster.empty()) DropCluster(level, cluster);
    }
    level.destringAloneBall = false;
}
