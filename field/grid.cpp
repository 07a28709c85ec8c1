#include "field/grid.hpp"

#include <cmath>

#include "field/ball.hpp"
#include "field/bouncer.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/check.hpp"
#include "platform/physics/collision2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "state/game_status.hpp"
#include "state/level_state.hpp"

bool Grid::waitForAnim = false;

void Grid::Busy(pf::SceneObject* v) {
    if (v) {
        ball* b = v->GetComponent<ball>();
        if (b && !b->NotSorting) {
            if (auto* sr = v->GetComponent<pf::SpriteRenderer>()) {
                // Lower cells draw over higher ones: y = 0 gives 10, y = -5 gives 20.
                float y = transform().position().y;
                float order = std::floor(100.0f / (y + 10.0f));
                // Far below the field the formula leaves the int range; keep it finite.
                if (!std::isfinite(order) || order > 1e6f || order < -1e6f)
                    order = order > 0 ? 1e6f : -1e6f;
                sr->sortingOrder = static_cast<int>(order);
                if (v->tag() == tag::CenterBall) sr->sortingOrder = 100;
            }
            b->mesh = &sceneObject();
        }
    }
    busy = v;
}

void Grid::OnCollisionStay2D(pf::Collision2D& collision) {
    pf::SceneObject* other = collision.gameObject;
    if (other && other->name().find("ball") != std::string::npos && !busy) busy = other;
}

void Grid::Update() {
    // Only the three launcher holders act here; the name is read again only when it changes.
    const pf::SceneObject& o = sceneObject();
    if (!roleKnown_ || roleNameRevision_ != o.nameRevision()) {
        const std::string& n = o.name();
        role_ = n == "boxCatapult" ? Role::Catapult
                : n == "boxSecond" ? Role::Second
                : n == "boxFirst"  ? Role::First
                                   : Role::Cell;
        roleNameRevision_ = o.nameRevision();
        roleKnown_ = true;
    }
    if (role_ == Role::Cell) return;
    const bool catapult = role_ == Role::Catapult, second = role_ == Role::Second,
               first = role_ == Role::First;
    if (!(catapult || second || first) || waitForAnim) return;
    const pf::Vector3 here = transform().position();
    if (!busy) {
        if (catapult) {
            Grid* from = boxSecond ? boxSecond->GetComponent<Grid>() : nullptr;
            pf::SceneObject* b = from ? from->Busy() : nullptr;
            // The second box keeps its ball until it has moved away, also after the ball was
            // fired from here (a bonus shot of the win leaves at once): never take it twice.
            const ball* bb = b ? b->GetComponent<ball>() : nullptr;
            if (b && !(bb && (bb->setTarget || bb->launched))) {
                if (auto* bo = b->GetComponent<bouncer>()) bo->bounceToCatapult(here);
                busy = b;
            }
        } else if (second) {
            const GameState s = CurrentGameState();
            if ((s == GameState::Playing || s == GameState::Win ||
                 s == GameState::WaitForTarget2) &&
                LevelData::LimitAmount() > 0)
                Level().events.Publish(LauncherBoxEmpty{here, &busy});
        }
    }
    if (!busy || waitForAnim) return;
    if (catapult) {
        // A shot that touches the field in its first step has already stopped (setTarget is
        // clear again) by the time this runs: launched stays set, so it still lets go.
        ball* b = busy->GetComponent<ball>();
        if (b && (b->setTarget || b->launched)) busy.reset();
    } else {
        const float dist = pf::Vector3::Distance(busy->transform().position(), here);
        if (dist > (second ? 0.9f : 2.0f)) busy.reset();
    }
}

void Grid::BounceFrom(pf::SceneObject* box) {
    Grid* other = box ? box->GetComponent<Grid>() : nullptr;
    if (!other || !busy || !other->busy) return;
    pf::SceneObject* mine = busy.get();
    if (auto* bo = mine->GetComponent<bouncer>()) bo->bounceTo(box->transform().position());
    busy = other->busy;
    other->busy = mine;
}

Grid& CatapultHolder(const LevelState& level) {
    Grid* holder = level.boxCatapult ? level.boxCatapult->GetComponent<Grid>() : nullptr;
    PF_CHECK(holder, "no Grid on the catapult in a started level");
    return *holder;
}

pf::SceneObject* BallInCatapult(const LevelState& level) {
    return CatapultHolder(level).Busy();
}
