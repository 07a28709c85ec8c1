// Overlap and segment queries. Box2D's tree reports fattened boxes, so every candidate is
// tested against its shape.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include <box2d/b2_time_of_impact.h>

#include "platform/core/log.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/physics/world.hpp"

namespace pf {

using detail::FromB2;
using detail::PhysicsWorld;
using detail::ToB2;

namespace {

// Longer rays gain nothing in a world a few dozen units wide, and lose float precision.
constexpr float kMaxRayDistance = 1e4f;

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// Squared distance from p to the segment ab. Clamping t keeps the closest point between the ends:
// for a (0,0), b (4,0) and p (6,3), t is 24/16 = 1.5, clamped to 1, which gives 2² + 3² = 13. A
// segment of no length uses a itself, avoiding a division by zero.
float SegmentDistanceSq(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
    b2Vec2 ab = b - a;
    float len2 = b2Dot(ab, ab);
    float t = len2 > 0 ? std::clamp(b2Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    b2Vec2 d = p - (a + t * ab);
    return b2Dot(d, d);
}

// Whether the fixture's shape comes within `radius` of `center` (radius 0: contains it).
bool Overlaps(const b2Fixture* f, b2Vec2 center, float radius) {
    // The centre is moved into the body's space, where the shape's points are stored. The
    // transform only turns and shifts, so the radius needs no conversion.
    b2Vec2 p = b2MulT(f->GetBody()->GetTransform(), center);
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() == b2Shape::e_circle) {
        auto* c = static_cast<const b2CircleShape*>(shape);
        // Touching counts as overlap: radii 0.5 and 1 reach 1.5, so a squared distance of up to
        // 2.25 passes.
        float reach = c->m_radius + radius;
        b2Vec2 d = p - c->m_p;
        return b2Dot(d, d) <= reach * reach;
    }
    // This cast relies on shapes being either circles or polygons; another shape type would need
    // its own branch above.
    auto* poly = static_cast<const b2PolygonShape*>(shape);
    const int n = poly->m_count;
    // The normals point outwards, so a point on or behind each edge's line lies within the convex
    // polygon. The edge distances below can't show this, as a point deep inside may be far from
    // the edges.
    bool inside = true;
    for (int i = 0; i < n && inside; ++i)
        inside = b2Dot(poly->m_normals[i], p - poly->m_vertices[i]) <= 0;
    if (inside) return true;
    const float r2 = radius * radius;
    for (int i = 0; i < n; ++i)
        if (SegmentDistanceSq(p, poly->m_vertices[i], poly->m_vertices[(i + 1) % n]) <= r2)
            return true;
    return false;
}

// Nearest to `center` first (by the collider's object position), ties in creation order. The
// tree's own order changes with every collider added or removed anywhere in the world, and game
// rules take the first few finds.
void SortNearestFirst(std::vector<Collider2D*>& found, Vector2 center) {
    auto dist2 = [center](const Collider2D* c) {
        const Vector3 p = c->sceneObject().transform().position();
        const float dx = p.x - center.x, dy = p.y - center.y;
        return dx * dx + dy * dy;
    };
    // Serials differ between colliders, so equal distances still give one fixed order, whatever
    // order the finds came in.
    std::sort(found.begin(), found.end(), [&](const Collider2D* a, const Collider2D* b) {
        const float da = dist2(a), db = dist2(b);
        if (da != db) return da < db;
        return a->creationSerial() < b->creationSerial();
    });
}

class OverlapQuery final : public b2QueryCallback {
  public:
    OverlapQuery(b2Vec2 center, float radius, int mask, bool firstOnly)
        : center_(center), radius_(radius), mask_(mask), firstOnly_(firstOnly) {}
    // Returning true tells Box2D to go on with the next candidate, false ends the query. The cheap
    // layer and trigger filter runs before the shape test.
    bool ReportFixture(b2Fixture* f) override {
        if (!PhysicsWorld::Accepts(f, mask_) || !Overlaps(f, center_, radius_)) return true;
        found.push_back(PhysicsWorld::ColliderOf(f));
        return !firstOnly_;
    }
    std::vector<Collider2D*> found;

  private:
    b2Vec2 center_;
    float radius_;
    int mask_;
    bool firstOnly_;
};

std::vector<Collider2D*> Overlap(Vector2 center, float radius, int mask, bool firstOnly) {
    // Radius 0 is valid and asks for the shapes containing the point. The negated comparison also
    // refuses a NaN radius.
    if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
        Log("physics", "overlap query at (" + std::to_string(center.x) + ", " +
                           std::to_string(center.y) + ") radius " + std::to_string(radius) +
                           " refused");
        return {};
    }
    auto& w = PhysicsWorld::Get();
    // Must come before the query, or the tree would still hold moved or changed colliders as they
    // were.
    w.Prepare(false);
    OverlapQuery q(ToB2(center), radius, mask, firstOnly);
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    w.world().QueryAABB(&q, box);
    SortNearestFirst(q.found, center);
    // `found` is a member of a local object, so without the move the list would be copied.
    return std::move(q.found);
}

class SegmentCast final : public b2RayCastCallback {
  public:
    // `hits` already starts with `inside` entries for the colliders containing the start;
    // crossings are appended after them.
    SegmentCast(std::vector<RaycastHit2D>& hits, size_t inside, float length, int mask)
        : hits_(hits), inside_(inside), length_(length), mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        if (!PhysicsWorld::Accepts(f, mask_)) return -1;  // look past it
        Collider2D* c = PhysicsWorld::ColliderOf(f);
        // A start exactly on an edge counts as contained and may be reported again by the ray
        // cast. Skipping it here keeps one hit per collider.
        for (size_t i = 0; i < inside_; ++i)
            if (hits_[i].collider == c) return 1;
        hits_.push_back({c, FromB2(point), FromB2(normal), fraction * length_, fraction});
        return 1;  // keep the whole segment: every crossing is wanted
    }

  private:
    std::vector<RaycastHit2D>& hits_;
    size_t inside_;
    float length_;
    int mask_;
};

std::vector<RaycastHit2D> Cast(Vector2 start, Vector2 end, int mask) {
    std::vector<RaycastHit2D> hits;
    if (!Finite(start) || !Finite(end)) {
        Log("physics", "segment cast with a coordinate that is not a number refused");
        return hits;
    }
    auto& w = PhysicsWorld::Get();
    w.Prepare(false);
    Vector2 d = end - start;
    float length = d.magnitude();
    // A segment of no length has no direction, so its hits carry a zero normal.
    Vector2 dir = length > 0 ? d / length : Vector2{};
    // Box2D's ray cast skips shapes that contain the start; they come first.
    OverlapQuery inside(ToB2(start), 0, mask, false);
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(start);
    w.world().QueryAABB(&inside, box);
    SortNearestFirst(inside.found, start);
    for (Collider2D* c : inside.found) hits.push_back({c, start, -dir, 0, 0});
    const size_t n = hits.size();
    // Box2D's ray cast needs a segment with length; for a shorter one the containing colliders are
    // the whole answer.
    if (length > 1e-6f) {
        SegmentCast cast(hits, n, length, mask);
        w.world().RayCast(&cast, ToB2(start), ToB2(end));
        // Only the crossings are sorted by fraction; the first n entries have fraction 0 and keep
        // their nearest-first order.
        std::sort(hits.begin() + static_cast<std::ptrdiff_t>(n), hits.end(),
                  [](const RaycastHit2D& a, const RaycastHit2D& b) {
                      if (a.fraction != b.fraction) return a.fraction < b.fraction;
                      return a.collider->creationSerial() < b.collider->creationSerial();
                  });
    }
    return hits;
}

// Turns a ray into a segment: origin (1,0), direction (0,5) and distance 3 end at (1,3), as the
// direction's length is divided out. The origin is checked in Cast.
std::vector<RaycastHit2D> Ray(Vector2 origin, Vector2 direction, float distance, int mask) {
    float m = direction.magnitude();
    if (!(m > 1e-6f) || !std::isfinite(m) || !(distance >= 0)) {
        Log("physics", "ray cast needs a direction and a distance of at least 0; refused");
        return {};
    }
    // Clamped before the multiplication, since infinity times a zero component would give NaN.
    // Fractions then refer to the clamped length: a hit 50 units along an endless ray has fraction
    // 0.005.
    distance = std::min(distance, kMaxRayDistance);
    return Cast(origin, origin + direction / m * distance, mask);
}

}  // namespace

bool detail::PhysicsWorld::Accepts(const b2Fixture* f, int layerMask) {
    // The flag is read on each call, so a change applies from the next query.
    if (f->IsSensor() && !Physics2D::queriesHitTriggers) return false;
    int layer = ColliderOf(f)->sceneObject().layer();
    // The mask is made unsigned so that AllLayers, which is negative as an int, shifts in zeros.
    // Mask 4 accepts layer 2 alone.
    return (static_cast<uint32_t>(layerMask) >> layer) & 1u;
}

// Square cells a little larger than the field's pitch; a collider sits in every cell its box
// comes near (within the largest radius asked), so a query reads one cell.
struct OverlapBatch::Grid {
    // `reach` is the largest radius the grid can answer; cells were filled with that much margin.
    float cell = 1, reach = 0;
    int mask = Physics2D::AllLayers;
    // Plain pointers to fixtures the world owns: a rebuilt or removed collider leaves them
    // dangling, so a batch must not outlive a change to the world.
    std::unordered_map<uint64_t, std::vector<b2Fixture*>> cells;
    // Each half goes through uint32_t first, or the sign bits of a negative y would overwrite x.
    static uint64_t Key(int x, int y) {
        return (static_cast<uint64_t>(static_cast<uint32_t>(x)) << 32) | static_cast<uint32_t>(y);
    }
    // floor, not truncation, puts -0.5 in cell -1 rather than 0. The clamp keeps the conversion to
    // int in range and leaves INT32_MIN free as the key of the oversized list.
    int Cell(float v) const {
        return static_cast<int>(std::clamp(std::floor(v / cell), -1e9f, 1e9f));
    }
};

// The layer mask and queriesHitTriggers are applied here, while filling the cells; grid lookups
// don't check them again.
OverlapBatch::OverlapBatch(float maxRadius, int layerMask) : grid_(std::make_unique<Grid>()) {
    auto& w = PhysicsWorld::Get();
    w.Prepare(false);
    Grid& g = *grid_;
    // An unusable maximum becomes 0, so queries with a larger radius take the ordinary path.
    g.reach = std::isfinite(maxRadius) && maxRadius > 0 ? maxRadius : 0;
    g.mask = layerMask;
    for (Collider2D* c : w.colliders()) {
        b2Fixture* f = const_cast<b2Fixture*>(PhysicsWorld::FixtureOf(*c));
        // A collider without a fixture takes no part in physics and is left out.
        if (!f || !PhysicsWorld::Accepts(f, layerMask)) continue;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        // A small margin: the exact test decides, the grid only has to miss nothing.
        const float m = g.reach + 0.01f;
        // With reach 2, a box from 3.2 to 4.1 is widened to 1.19 and 6.11 and fills cells 1 to 6.
        // A query centred at 1.5 with radius 2 touches that box and finds it in cell 1, the only
        // ordinary cell it reads.
        const int x0 = g.Cell(box.lowerBound.x - m), x1 = g.Cell(box.upperBound.x + m);
        const int y0 = g.Cell(box.lowerBound.y - m), y1 = g.Cell(box.upperBound.y + m);
        if (x1 - x0 > 64 || y1 - y0 > 64) {
            // A wall or a border: far too many cells; kept in a list of its own.
            g.cells[Grid::Key(INT32_MIN, INT32_MIN)].push_back(f);
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) g.cells[Grid::Key(x, y)].push_back(f);
    }
}

OverlapBatch::~OverlapBatch() = default;

std::vector<Collider2D*> OverlapBatch::OverlapCircleAll(Vector2 center, float radius) const {
    const Grid& g = *grid_;
    // The grid would miss colliders beyond its reach, so larger circles go to the tree query. Bad
    // input goes there too, to be logged and refused.
    if (!Finite(center) || !(radius >= 0) || !(radius <= g.reach))
        return Physics2D::OverlapCircleAll(center, radius, g.mask);
    std::vector<Collider2D*> found;
    const b2Vec2 c = ToB2(center);
    // Reads the centre's cell and the oversized list. A fixture is stored in one or the other, and
    // once per cell, so nothing is found twice.
    for (const uint64_t key :
         {Grid::Key(g.Cell(center.x), g.Cell(center.y)), Grid::Key(INT32_MIN, INT32_MIN)}) {
        auto it = g.cells.find(key);
        if (it == g.cells.end()) continue;
        for (const b2Fixture* f : it->second)
            if (Overlaps(f, c, radius)) found.push_back(PhysicsWorld::ColliderOf(f));
    }
    SortNearestFirst(found, center);
    return found;
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 center, float radius, int layerMask) {
    return Overlap(center, radius, layerMask, false);
}

Collider2D* Physics2D::OverlapCircle(Vector2 center, float radius, int layerMask) {
    auto found = Overlap(center, radius, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
    return Overlap(point, 0, layerMask, false);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
    auto found = Overlap(point, 0, layerMask, true);
    return found.empty() ? nullptr : found.front();
}

std::vector<RaycastHit2D> Physics2D::LinecastAll(Vector2 start, Vector2 end, int layerMask) {
    return Cast(start, end, layerMask);
}

// Gathers the full sorted list and takes its front, so a collider containing the start wins over a
// crossing. With no hit the result has a null collider and tests false.
RaycastHit2D Physics2D::Linecast(Vector2 start, Vector2 end, int layerMask) {
    auto hits = Cast(start, end, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vector2 origin, Vector2 direction, float distance,
                                                int layerMask) {
    return Ray(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
    auto hits = Ray(origin, direction, distance, layerMask);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

// Places the mover at `from`, tests for overlap there, then has Box2D's time of impact sweep it to
// `to` while `other` stands still. Neither body is moved in the world. A gap of 4 on a straight
// 10-unit move gives about 0.4.
float Physics2D::CastFraction(const Collider2D& mover, Vector2 from, Vector2 to,
                              const Collider2D& other) {
    if (!Finite(from) || !Finite(to)) {
        Log("physics", "shape cast with a coordinate that is not a number refused");
        return -1;
    }
    auto& w = PhysicsWorld::Get();
    w.Prepare(false);
    const b2Fixture* fm = w.FixtureOf(mover);
    const b2Fixture* fo = w.FixtureOf(other);
    // A collider cast against itself would overlap at once, so it is turned away together with
    // colliders that have no fixture.
    if (!fm || !fo || fm == fo) return -1;
    // The mover's shape sits in its body; carry the body by the move of the object.
    const b2Transform& bodyXf = fm->GetBody()->GetTransform();
    const Vector2 objectNow = mover.transform().position();
    // Shifting the body by the object's displacement keeps any distance between the two, as when
    // the body belongs to an ancestor. With the object at (10,0) and `from` at (7,0), the body
    // moves by (-3,0).
    b2Transform start(bodyXf.p + ToB2(from - objectNow), bodyXf.q);
    const b2Transform& otherXf = fo->GetBody()->GetTransform();
    if (b2TestOverlap(fm->GetShape(), 0, fo->GetShape(), 0, start, otherXf)) return 0;

    b2TOIInput in;
    // A is the resting collider and B the mover.
    in.proxyA.Set(fo->GetShape(), 0);
    in.proxyB.Set(fm->GetShape(), 0);
    // With a zero local centre, the sweep positions are the body origins themselves, so the
    // transforms can be used directly.
    in.sweepA.localCenter.SetZero();
    // Equal start and end values keep A still during the sweep.
    in.sweepA.c0 = in.sweepA.c = otherXf.p;
    in.sweepA.a0 = in.sweepA.a = otherXf.q.GetAngle();
    in.sweepA.alpha0 = 0;
    in.sweepB.localCenter.SetZero();
    in.sweepB.c0 = start.p;
    in.sweepB.c = start.p + ToB2(to - from);
    // The angle is the same at both ends: the mover slides without turning.
    in.sweepB.a0 = in.sweepB.a = start.q.GetAngle();
    in.sweepB.alpha0 = 0;
    // The sweep spans the whole move, so the resulting time is already the fraction to return.
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    if (out.state == b2TOIOutput::e_touching) return out.t;
    if (out.state == b2TOIOutput::e_overlapped) return 0;
    // Other states, such as separated for the whole move or a failed solve, count as no touch.
    return -1;
}

}  // namespace pf
