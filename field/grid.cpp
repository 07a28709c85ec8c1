#include "field/grid.hpp"

#include <cmath>

#include "platform/physics/collision2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/ball.hpp"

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
                if (v->tag() == "centerball") sr->sortingOrder = 100;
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
