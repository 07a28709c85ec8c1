#include "shooting/draw_line.hpp"
#include "levels/names.hpp"

#include <algorithm>
#include <cmath>

#include "field/grid.hpp"
#include "levels/level_data.hpp"
#include "platform/core/layers.hpp"
#include "platform/core/log.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "shooting/line_point.hpp"
#include "state/level_state.hpp"

std::array<pf::Vector2, 3> DrawLine::waypoints{};

namespace {
pf::SpriteRenderer* SpriteOf(pf::SceneObject* o) {
    return o ? o->GetComponent<pf::SpriteRenderer>() : nullptr;
}

// The colour a player calls the ball by: the mean of its picture weighted toward its vivid
// texels, so the pale mark, the white shine and the dark rim do not wash it out. Brightened to a
// full channel so the small dots read on the dusk background.
pf::Color KeyColour(const pf::Sprite& s) {
    constexpr int kGrid = 16;
    float r = 0, g = 0, b = 0, w = 0;
    for (int i = 0; i < kGrid; ++i)
        for (int j = 0; j < kGrid; ++j) {
            pf::Color c = s.Sample((i + 0.5f) / kGrid, (j + 0.5f) / kGrid);
            float chroma = std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
            float weight = c.a * chroma * chroma;
            r += c.r * weight;
            g += c.g * weight;
            b += c.b * weight;
            w += weight;
        }
    if (!(w > 1e-6f)) {  // a grey picture: its middle is as good as any
        pf::Color c = s.Sample(0.5f, 0.5f);
        c.a = 1;
        return c;
    }
    pf::Color c{r / w, g / w, b / w, 1};
    float top = std::max({c.r, c.g, c.b});
    if (top > 1e-3f) c = {c.r / top, c.g / top, c.b / top, 1};
    return c;
}

int CountVisible(const std::vector<pf::Ref<pf::SceneObject>>& dots) {
    int n = 0;
    for (const auto& d : dots)
        if (pf::SpriteRenderer* sr = SpriteOf(d.get()); sr && sr->enabled()) ++n;
    return n;
}
}  // namespace

void DrawLine::Start() {
    line = sceneObject().GetComponent<pf::LineRenderer>();
    if (line && line->positionCount() < 3) line->SetPositionCount(3);
    GeneratePoints();
    GeneratePositionsPoints();
    HidePoints();
    pf::Vector3 at = transform().position();
    waypoints[0] = at;
    waypoints[1] = pf::Vector2(at) + pf::Vector2{0, 5};
}

void DrawLine::GeneratePoints() {
    pointers.clear();
    pointers2.clear();
    if (!pointer) {
        pf::Log("guide", "no dot template: the aim guide draws nothing");
        return;
    }
    pf::Vector3 at = transform().position();
    pf::Quaternion rot = transform().rotation();
    for (int i = 0; i < kFirstLegDots + kSecondLegDots; ++i) {
        pf::SceneObject* dot = pf::Instantiate(pointer, at, rot, &transform());
        (i < kFirstLegDots ? pointers : pointers2).emplace_back(dot);
    }
}

void DrawLine::HidePoints() {
    for (auto* dots : {&pointers, &pointers2})
        for (auto& d : *dots)
            if (pf::SpriteRenderer* sr = SpriteOf(d.get())) sr->SetEnabled(false);
}

void DrawLine::PlaceLeg(std::vector<pf::Ref<pf::SceneObject>>& dots, pf::Vector2 from,
                        pf::Vector2 to, float spacing, int* placed) {
    *placed = 0;
    float d = pf::Vector2::Distance(to, from);
    pf::Vector2 dir = (to - from).normalized();
    LinePoint* prev = nullptr;
    for (size_t i = 0; i < dots.size(); ++i) {
        float along = static_cast<float>(i) * spacing;
        if (!(along < d)) continue;
        pf::SceneObject* dot = dots[i].get();
        if (!dot) continue;
        pf::Vector2 pos = from + dir * along;
        pf::Transform& t = dot->transform();
        t.SetPosition({pos.x, pos.y, t.position().z});
        if (pf::SpriteRenderer* sr = SpriteOf(dot)) {
            sr->SetEnabled(true);
            sr->color = col;
        }
        if (auto* lp = dot->GetComponent<LinePoint>()) {
            lp->startPoint = lp->nextPoint = pos;
            if (prev) prev->nextPoint = pos;
            prev = lp;
        }
        ++*placed;
    }
}

void DrawLine::GeneratePositionsPoints() {
    if (pf::SpriteRenderer* sr = SpriteOf(BallInCatapult(Level())); sr && sr->sprite) {
        col = KeyColour(*sr->sprite);
    }
    HidePoints();
    PlaceLeg(pointers, waypoints[0], waypoints[1], kFirstLegSpacing, &placedFirst);
    PlaceLeg(pointers2, waypoints[1], waypoints[2], kSecondLegSpacing, &placedSecond);
}

void DrawLine::Update() {
    if (pf::Input::GetMouseButtonDown(0)) draw = true;
    // Aiming lasts while the pointer is held: a tap pressed and released within one frame shoots
    // the ball and must leave no guide behind.
    if (!pf::Input::GetMouseButton(0)) draw = false;
    if (!draw) {
        HidePoints();
        return;
    }
    pf::Camera* cam = pf::Camera::main();
    if (!cam) return;
    pf::Vector2 m = pf::Input::mousePosition();
    pf::Vector3 p = cam->ScreenToWorldPoint({m.x, m.y, 10});
    if (LevelState::StopControl) return;
    Aim(p);
}

void DrawLine::Aim(pf::Vector2 p) {
    pf::Vector3 flat{p.x, p.y, 0};
    startAnim = lastMousePos == flat;
    lastMousePos = flat;

    pf::Vector3 at = transform().position();
    if (line) line->SetPosition(0, at);
    waypoints[0] = at;

    pf::Vector2 aim = p - waypoints[0];
    // A pointer right on the launcher has no direction: keep the guide as it was.
    if (aim.sqrMagnitude() > 1e-12f) {
        pf::Vector2 dir = aim.normalized();
        pf::Vector2 end = waypoints[0] + dir * kCastLength;
        // The ball stops on the top bar where the field scrolls, and passes it in Rounded
        // levels, where it turns back by code at the top border.
        const bool stopsAtTop = LevelData::Rules().stopsAtTop;
        for (const pf::RaycastHit2D& hit : pf::Physics2D::LinecastAll(waypoints[0], end)) {
            pf::SceneObject& other = hit.collider->sceneObject();
            pf::Vector2 h = hit.point;
            if (line) line->SetPosition(1, h);
            addAngle = waypoints[1].x < 0 ? 0.0f : 180.0f;
            const std::string& name = other.name();
            const bool topBar = name == "TopBorder";
            // Only the side walls bend the guide; the top bar shares their layer.
            if (other.layer() == layer::Border && !topBar && name != "GameOverBorder" &&
                name != "borderForRoundedLevels") {
                // The bounce: the first leg's direction mirrored at the border (x reversed on the
                // side walls), heading for a far point. The ball turns where its edge meets the
                // face, one radius before its centre would, so the guide turns there too and the
                // second leg is the path the ball's centre really takes.
                pf::Vector2 n = hit.normal.normalized();
                const bool hasNormal = n.sqrMagnitude() > 0.5f;
                const float facing =
                    hasNormal ? std::fabs(pf::Vector2::Dot(dir, n)) : std::fabs(dir.x);
                if (facing > 1e-3f) h = h - dir * (BallRadius() / facing);
                waypoints[1] = h;
                if (line) line->SetPosition(1, flat);
                pf::Vector2 out = hasNormal ? dir - n * (2 * pf::Vector2::Dot(dir, n))
                                            : pf::Vector2{-dir.x, dir.y};
                waypoints[2] = h + out * 100;
                if (line) line->SetPosition(2, waypoints[2]);
                break;
            }
            if (other.layer() == layer::Ball || (topBar && stopsAtTop)) {
                waypoints[1] = waypoints[2] = h;
                if (line) line->SetPosition(2, h);
                break;
            }
            waypoints[1] = waypoints[2] = end;
        }
    }
    if (!startAnim) GeneratePositionsPoints();
}

float DrawLine::BallRadius() const {
    // The catapult ball's circle, as the flight uses it; the ball template's 0.3 when the box is
    // empty.
    pf::SceneObject* b = BallInCatapult(Level());
    if (auto* c = b ? b->GetComponent<pf::CircleCollider2D>() : nullptr)
        return c->radius();  // nominal: the waiting ball's idle breathing must not shake the guide
    return 0.3f;
}

int DrawLine::VisibleFirst() const {
    return CountVisible(pointers);
}
int DrawLine::VisibleSecond() const {
    return CountVisible(pointers2);
}
