/*
 * Builds a vertical map of level buttons once, keeps it in step with the stored stars, and scrolls
 * by moving the camera while the map stays put. Awake creates the objects and measures the extent,
 * OnEnable reads the stars into the levels and places the marker, and Start brings the focus level
 * into view; the last two rely on the first. In a frame, Update turns the wheel into speed, lets
 * HandlePointer settle the press, and glides only when no press is held. Wheel, drag and glide
 * share one velocity, and camera moves go through SetScroll, which clamps them to the map.
 */
#include "platform/levelmap/level_map.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/levelmap/level_map_events.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/screen.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/ui.hpp"

namespace pf {

namespace {

// Offsets added to the def's sortingOrder: with 100 there, the background draws at 90 and the
// marker at 105.
constexpr int kOrderBackground = -10, kOrderPath = -5, kOrderButton = 1, kOrderLock = 2,
              kOrderStar = 2, kOrderNumber = 3, kOrderMarker = 5;
// A glide slower than this has ended (units/s).
constexpr float kGlideStop = 0.05f;
// A press on a map gliding faster than this only stops it (units/s).
constexpr float kCatchSpeed = 1.0f;
// How quickly the measured drag speed follows the finger (s).
constexpr float kSpeedSmoothing = 0.05f;

// The same picture drawn `width` world units wide at scale 1, so children keep scale 1.
std::shared_ptr<Sprite> AtWidth(const std::shared_ptr<Sprite>& s, float width) {
    // The fourth argument of Create is pixels per unit: a 100 px wide picture at 1.25 units gets
    // 80. A missing sprite, an empty rect or a width of 0 or less returns the sprite as it came,
    // which also keeps 0 out of the division.
    if (!s || s->rect().width <= 0 || width <= 0) return s;
    return Sprite::Create(s->texture(), s->rect(), s->pivot(), s->rect().width / width, s->name(),
                          s->border());
}

}  // namespace

// camera_ reads from def_ because the parameter has already been moved from. Members are
// initialised in declaration order, so def_ must stay declared before camera_.
LevelMapView::LevelMapView(LevelMapDef def) : def_(std::move(def)), camera_(def_.camera) {}

std::string LevelMapView::StarsKey(int level) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "Level.%03d.StarsCount", level);
    return buf;
}

int LevelMapView::StoredStars(int level) {
    const std::string key = StarsKey(level);
    // An unset key counts as 0 stars. A value out of range is clamped for display only and the
    // store keeps it: -1 shows 0, 7 shows 3.
    const int v = Prefs::GetInt(key, 0);
    if (v >= 0 && v <= 3) return v;
    const int shown = v < 0 ? 0 : 3;
    Log("levelmap", key + " holds " + std::to_string(v) + "; shown as " + std::to_string(shown));
    return shown;
}

bool LevelMapView::LockedInStore(int level) {
    if (level <= 1) return false;
    // Only the level just below decides, so there can be gaps: with stars on 1 and 3 but none on
    // 2, level 3 is locked while level 4 is open.
    return StoredStars(level - 1) == 0;
}

// ---- Building -----------------------------------------------------------------------------

void LevelMapView::Awake() {
    Build();
}

void LevelMapView::OnEnable() {
    // A press or glide from before the map was switched off is over.
    pressed_ = dragging_ = false;
    velocity_ = 0;
    // Build sets no lock or star state, so the first enable completes the map's look; later ones
    // pick up stars stored in the meantime.
    Refresh();
}

void LevelMapView::Start() {
    ShowLevel(def_.focusLevel);
}

Vector3 LevelMapView::LevelPosition(int n) const {
    return transform().TransformPoint(PathPoint(n));
}

Rect LevelMapView::bounds() const {
    const Vector3 o = transform().position();
    return Rect(bounds_.x + o.x, bounds_.y + o.y, bounds_.width, bounds_.height);
}

Vector3 LevelMapView::PathPoint(int n) const {
    if (def_.path) {
        Vector2 p = def_.path(n);
        return {p.x, p.y, 0};
    }
    // Level 1 is t = 0. With the default def, level 3 has t = 2, a quarter of the 8-level swing,
    // so it sits at x = 2.2, y = 3.4; level 5 is back at x = 0, y = 6.8. A period of 0 falls back
    // to 8 to avoid dividing by zero.
    const float t = static_cast<float>(n - 1);
    const float period = def_.pathPeriod != 0 ? def_.pathPeriod : 8.0f;
    const float x = def_.pathCenterX +
                    def_.pathAmplitude * std::sin(2 * Mathf::PI * t / period + def_.pathPhase);
    return {x, def_.firstLevelY + t * def_.levelSpacing, 0};
}

void LevelMapView::Build() {
    if (built_) return;
    built_ = true;
    if (def_.levelCount < 1) {
        Log("levelmap", "levelCount is " + std::to_string(def_.levelCount) +
                            "; the map needs at least one level and shows none");
        def_.levelCount = 0;
    }
    // Written as a negation so that NaN is replaced too, not just zero and negative values.
    if (!(def_.levelSpacing > 0)) {
        Log("levelmap", "levelSpacing must be above 0; 1.7 is used");
        def_.levelSpacing = 1.7f;
    }
    // A tap circle smaller than the button would leave parts of the picture that do not respond.
    def_.touchSize = std::max(def_.touchSize, def_.buttonSize);

    buttonArt_ = AtWidth(def_.button, def_.buttonSize);
    // Without locked art both states share the button picture, so Refresh can assign lockedArt_
    // without a special case.
    lockedArt_ = def_.lockedButton ? AtWidth(def_.lockedButton, def_.buttonSize) : buttonArt_;
    starArt_ = AtWidth(def_.star, def_.starSize);
    emptyStarArt_ = AtWidth(def_.emptyStar, def_.starSize);

    // The map's extent: the lowest and highest level plus the margins.
    float lo = 0, hi = 0, left = def_.pathCenterX, right = def_.pathCenterX;
    // Level 1 seeds lo and hi, so a path lying wholly above or below 0 is not stretched to reach
    // it. The sides start at pathCenterX instead, since the extent is centred there.
    for (int n = 1; n <= def_.levelCount; ++n) {
        Vector3 p = PathPoint(n);
        lo = n == 1 ? p.y : std::min(lo, p.y);
        hi = n == 1 ? p.y : std::max(hi, p.y);
        left = std::min(left, p.x);
        right = std::max(right, p.x);
    }
    // Ten levels with the default def span y 0 to 15.3, so the extent starts at -2.2 and is 20.3
    // high. The path needs 4.4 + 1.25 = 5.65 units of width, so the background's 8 wins.
    const float w = std::max(def_.backgroundWidth, right - left + def_.buttonSize);
    bounds_ = Rect(def_.pathCenterX - w / 2, lo - def_.marginBottom, w,
                   hi - lo + def_.marginBottom + def_.marginTop);

    Transform& root = transform();
    BuildBackground(root);
    BuildPath(root);
    // Sized before the loop because BuildLevel keeps a reference into this vector while it works.
    levels_.resize(static_cast<size_t>(def_.levelCount));
    for (int n = 1; n <= def_.levelCount; ++n) BuildLevel(root, n);

    marker_ = CreateObject("Marker", &root);
    AddSprite(*marker_, def_.marker, def_.markerSize, kOrderMarker);
}

SpriteRenderer* LevelMapView::AddSprite(SceneObject& o, const std::shared_ptr<Sprite>& art,
                                        float width, int order) {
    if (!art) return nullptr;
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = AtWidth(art, width);
    r->sortingOrder = def_.sortingOrder + order;
    if (!def_.sortingLayerName.empty()) r->SetSortingLayerName(def_.sortingLayerName);
    return r;
}

void LevelMapView::BuildBackground(Transform& root) {
    SceneObject* bg = CreateObject("Background", &root);
    const auto& art = def_.background;
    if (!art || art->rect().width <= 0 || art->rect().height <= 0) return;
    const float w = bounds_.width;
    // The height keeps the picture's shape: 720 x 1280 art drawn 8 wide is about 14.2 high, so an
    // extent 20.3 high takes two tiles.
    const float h = w * art->rect().height / art->rect().width;
    // Tiles from the bottom up; the last one may run past the top, which the view never shows.
    const int count = static_cast<int>(std::ceil(bounds_.height / h));
    for (int i = 0; i < count; ++i) {
        SceneObject* tile = CreateObject("BackgroundTile", &bg->transform());
        // A sprite is placed by its pivot, so the pivot's share of the tile is added to the tile's
        // lower left corner; this lets art with any pivot line up.
        const float x = bounds_.x + art->pivot().x * w;
        const float y = bounds_.y + i * h + art->pivot().y * h;
        tile->transform().SetLocalPosition({x, y, 0});
        AddSprite(*tile, art, w, kOrderBackground);
    }
}

void LevelMapView::BuildPath(Transform& root) {
    SceneObject* path = CreateObject("Path", &root);
    // A spacing of 0 or less has to stop here: the dot loop below advances by it and would never
    // end.
    if (!def_.pathDot || def_.pathDotSpacing <= 0) return;
    // One resized sprite shared by all the dots; going through AddSprite would create a new one
    // for each dot.
    auto dot = AtWidth(def_.pathDot, def_.pathDotSize);
    const float clear = def_.buttonSize * 0.55f;  // no dots under the buttons
    for (int n = 1; n < def_.levelCount; ++n) {
        const Vector3 a = PathPoint(n), b = PathPoint(n + 1);
        // Along the sine between the two levels when it is ours, else straight.
        const int steps = 24;
        // The stretch between two levels is cut into 24 straight pieces. A custom path is defined
        // for whole level numbers only, hence the straight line in that case.
        std::vector<Vector3> pts;
        for (int s = 0; s <= steps; ++s) {
            const float f = static_cast<float>(s) / steps;
            if (def_.path) {
                pts.push_back(a + (b - a) * f);
            } else {
                // A fractional level number put through PathPoint's formula. The two must change
                // together, or the dots will miss the buttons they join.
                const float t = static_cast<float>(n - 1) + f;
                const float period = def_.pathPeriod != 0 ? def_.pathPeriod : 8.0f;
                pts.push_back(
                    {def_.pathCenterX +
                         def_.pathAmplitude * std::sin(2 * Mathf::PI * t / period + def_.pathPhase),
                     def_.firstLevelY + t * def_.levelSpacing, 0});
            }
        }
        // Dots at equal distances along the polyline.
        float next = def_.pathDotSpacing * 0.5f, walked = 0;
        // next and walked are distances from level n and carry over from piece to piece, so the
        // spacing holds across the joints. With pathAmplitude 0 and the other defaults, the 1.7
        // unit stretch has candidates at 0.16, 0.48, 0.80, 1.12 and 1.44; only 0.80 is more than
        // 0.6875 from both centres and becomes a dot.
        for (size_t i = 1; i < pts.size(); ++i) {
            const Vector3 d = pts[i] - pts[i - 1];
            const float len = std::sqrt(d.x * d.x + d.y * d.y);
            while (len > 0 && next <= walked + len) {
                const Vector3 p = pts[i - 1] + d * ((next - walked) / len);
                const Vector3 da = p - a, db = p - b;
                if (std::sqrt(da.x * da.x + da.y * da.y) > clear &&
                    std::sqrt(db.x * db.x + db.y * db.y) > clear) {
                    SceneObject* o = CreateObject("Dot", &path->transform());
                    o->transform().SetLocalPosition(p);
                    auto* r = o->AddComponent<SpriteRenderer>();
                    r->sprite = dot;
                    r->sortingOrder = def_.sortingOrder + kOrderPath;
                    if (!def_.sortingLayerName.empty())
                        r->SetSortingLayerName(def_.sortingLayerName);
                }
                next += def_.pathDotSpacing;
            }
            walked += len;
        }
    }
}

void LevelMapView::BuildLevel(Transform& root, int n) {
    Level& lv = levels_[static_cast<size_t>(n - 1)];
    lv.object = CreateObject("Level" + std::to_string(n), &root);
    lv.object->transform().SetLocalPosition(PathPoint(n));
    // Either picture is enough to need a renderer, because Refresh swaps between the two as the
    // level locks and unlocks.
    if (buttonArt_ || lockedArt_) {
        lv.button = lv.object->AddComponent<SpriteRenderer>();
        lv.button->sprite = buttonArt_;
        lv.button->sortingOrder = def_.sortingOrder + kOrderButton;
        if (!def_.sortingLayerName.empty()) lv.button->SetSortingLayerName(def_.sortingLayerName);
    }

    lv.lock = CreateObject("Lock", &lv.object->transform());
    lv.lock->transform().SetLocalPosition({def_.lockIconOffset.x, def_.lockIconOffset.y, 0});
    AddSprite(*lv.lock, def_.lockIcon, def_.lockIconSize, kOrderLock);

    SceneObject* num = CreateObject("Number", &lv.object->transform());
    auto* text = num->AddComponent<TextMesh>();
    text->text = std::to_string(n);
    text->characterSize = def_.numberSize / 1.3f;  // the default font size is 13
    text->color = def_.numberColor;
    text->outlineWidth = def_.numberOutline;
    text->outlineColor = def_.numberOutlineColor;
    text->sortingOrder = def_.sortingOrder + kOrderNumber;
    if (!def_.sortingLayerName.empty()) text->SetSortingLayerName(def_.sortingLayerName);

    for (int i = 0; i < 3; ++i) {
        SceneObject* s = CreateObject("Star" + std::to_string(i + 1), &lv.object->transform());
        // A shallow arc: the middle star sits a little lower.
        const float lift = i == 1 ? 0.0f : 0.08f;
        // With the defaults the stars sit at x -0.42, 0 and 0.42, the outer two at y -0.66 and the
        // middle one at -0.74.
        s->transform().SetLocalPosition(
            {(static_cast<float>(i) - 1) * def_.starSpacing, def_.starsOffsetY + lift, 0});
        if (starArt_ || emptyStarArt_) {
            lv.starRenderers[i] = s->AddComponent<SpriteRenderer>();
            lv.starRenderers[i]->sortingOrder = def_.sortingOrder + kOrderStar;
            if (!def_.sortingLayerName.empty())
                lv.starRenderers[i]->SetSortingLayerName(def_.sortingLayerName);
        }
        lv.stars[i] = s;
    }
    // Called from within Build, so the lock and star state is not read yet, and the marker and the
    // higher levels do not exist.
    if (def_.onLevelCreated) def_.onLevelCreated(*lv.object, n);
}

// ---- State from the store -----------------------------------------------------------------

void LevelMapView::Refresh() {
    // Ends as the highest unlocked number, even past a locked gap; 0 means an empty map and hides
    // the marker.
    furthest_ = levels_.empty() ? 0 : 1;
    for (int n = 1; n <= levelCount(); ++n) {
        Level& lv = levels_[static_cast<size_t>(n - 1)];
        lv.locked = LockedInStore(n);
        lv.starCount = StoredStars(n);
        if (!lv.locked) furthest_ = n;
        if (lv.button) lv.button->sprite = lv.locked ? lockedArt_ : buttonArt_;
        if (lv.lock) lv.lock->SetActive(lv.locked);
        for (int i = 0; i < 3; ++i) {
            SceneObject* s = lv.stars[i];
            if (!s) continue;
            // Stars fill from the left: a count of 2 gives Star1 and Star2 the earned picture and
            // Star3 the empty one.
            const bool earned = i < lv.starCount;
            const auto& art = earned ? starArt_ : emptyStarArt_;
            s->SetActive(!lv.locked && art != nullptr);
            if (lv.starRenderers[i]) lv.starRenderers[i]->sprite = art;
        }
    }
    if (marker_) {
        marker_->SetActive(furthest_ > 0);
        if (furthest_ > 0)
            marker_->transform().SetLocalPosition(PathPoint(furthest_) +
                                                  Vector3{0, def_.markerOffsetY, 0});
    }
}

SceneObject* LevelMapView::LevelObject(int n) const {
    if (n < 1 || n > levelCount()) return nullptr;
    return levels_[static_cast<size_t>(n - 1)].object;
}

bool LevelMapView::IsLocked(int n) const {
    // Out of range counts as locked, so a caller with a bad number cannot treat it as playable.
    if (n < 1 || n > levelCount()) return true;
    return levels_[static_cast<size_t>(n - 1)].locked;
}

int LevelMapView::Stars(int n) const {
    if (n < 1 || n > levelCount()) return 0;
    return levels_[static_cast<size_t>(n - 1)].starCount;
}

std::vector<LevelMapView::LevelState> LevelMapView::states() const {
    std::vector<LevelState> out;
    out.reserve(levels_.size());
    for (int n = 1; n <= levelCount(); ++n) out.push_back({n, IsLocked(n), Stars(n)});
    return out;
}

SceneObject* LevelMapView::markerObject() const {
    return marker_;
}

// ---- Scrolling ----------------------------------------------------------------------------

Camera* LevelMapView::camera() const {
    // Looked up on each call, so a change of main camera takes effect at once when the def's
    // camera is absent.
    if (Camera* c = camera_.get()) return c;
    return Camera::main();
}

float LevelMapView::halfViewHeight() const {
    Camera* cam = camera();
    return cam ? cam->ViewHalfHeight(Screen::width(), Screen::height()) : 0;
}

float LevelMapView::minScroll() const {
    const Rect b = bounds();
    const float lo = b.yMin() + halfViewHeight(), hi = b.yMax() - halfViewHeight();
    // With the extent at -2.2 to 18.1 and a half view of 5, the limits are 2.8 and 13.1. With a
    // half view of 12 they would cross (9.8 and 6.1), so both functions return the middle, 7.95,
    // and the view is fixed there. This keeps the lower limit from passing the upper one in
    // SetScroll's clamp.
    return lo <= hi ? lo : (b.yMin() + b.yMax()) / 2;  // a map shorter than the view
}

float LevelMapView::maxScroll() const {
    const Rect b = bounds();
    const float lo = b.yMin() + halfViewHeight(), hi = b.yMax() - halfViewHeight();
    return lo <= hi ? hi : (b.yMin() + b.yMax()) / 2;
}

float LevelMapView::scroll() const {
    Camera* cam = camera();
    return cam ? cam->transform().position().y : 0;
}

// Leaves velocity_ alone, because dragging and gliding move the view through here while they still
// need it; ScrollTo is the variant that ends a glide.
void LevelMapView::SetScroll(float y) {
    Camera* cam = camera();
    if (!cam) {
        if (!warnedNoCamera_)
            Log("levelmap", "there is no camera to scroll the map with; the view stays put");
        warnedNoCamera_ = true;
        return;
    }
    Vector3 p = cam->transform().position();
    p.y = Mathf::Clamp(y, minScroll(), maxScroll());
    cam->transform().SetPosition(p);
}

void LevelMapView::ScrollTo(float y) {
    velocity_ = 0;
    SetScroll(y);
}

void LevelMapView::ShowLevel(int n) {
    if (levelCount() == 0) return;
    n = std::max(1, std::min(n, levelCount()));
    ScrollTo(LevelPosition(n).y);
}

int LevelMapView::LevelAt(Vector2 world) const {
    const float r = def_.touchSize / 2;
    int best = 0;
    // Starting at the squared radius makes the limit and the nearest-so-far test one comparison.
    // Where circles overlap the nearest centre wins, and an exact tie goes to the higher level.
    float bestD = r * r;
    for (int n = 1; n <= levelCount(); ++n) {
        SceneObject* o = levels_[static_cast<size_t>(n - 1)].object;
        if (!o || !o->activeInHierarchy()) continue;
        const Vector3 p = o->transform().position();
        const float dx = world.x - p.x, dy = world.y - p.y, d = dx * dx + dy * dy;
        if (d <= bestD) best = n, bestD = d;
    }
    return best;
}

void LevelMapView::Update() {
    Camera* cam = camera();
    if (!cam) {
        SetScroll(0);  // says once that there is none
        return;
    }
    const float dt = Time::deltaTime();
    const float wheel = Input::mouseScrollDelta().y;
    if (wheel != 0 && !pressed_ && !(def_.ignorePointerOverUI && UI::IsPointerOverUI())) {
        // One notch glides wheelStep units: the glide covers speed / friction.
        const float k = def_.friction > 0 ? def_.friction : 4.0f;
        // With the defaults a notch adds 1.2 * 4 = 4.8 units/s, which friction 4 spends over about
        // 1.2 units. Quick notches add up until maxGlideSpeed caps them.
        velocity_ = Mathf::Clamp(velocity_ + wheel * def_.wheelStep * k, -def_.maxGlideSpeed,
                                 def_.maxGlideSpeed);
    }
    // Runs after the wheel, so a press in the same frame catches that speed too, and before Glide,
    // so a released drag starts gliding in the same frame.
    HandlePointer(*cam);
    if (!pressed_) Glide(dt);

    if (marker_ && furthest_ > 0 && def_.markerBob > 0) {
        const float bob =
            def_.markerBob * std::sin(static_cast<float>(Time::time()) * 2 * Mathf::PI * 0.9f);
        // Worked out afresh from the path point each frame, so the bobbing never adds up to a
        // drift.
        marker_->transform().SetLocalPosition(PathPoint(furthest_) +
                                              Vector3{0, def_.markerOffsetY + bob, 0});
    }
}

void LevelMapView::HandlePointer(Camera& cam) {
    const Vector2 pos = Input::mousePosition();
    // The floor keeps the speed measurement below from dividing by zero when no time has passed.
    const float dt = std::max(Time::deltaTime(), 1e-4f);
    const float ppu = cam.PixelsPerUnit(Screen::width(), Screen::height());

    if (Input::GetMouseButtonDown(0)) {
        pressed_ = false;
        if (def_.ignorePointerOverUI && UI::IsPointerOverUI()) return;
        pressed_ = true;
        dragging_ = false;
        // Must be read before the speed is cleared on the next line, or no press would ever count
        // as catching the map.
        pressStopsGlide_ = std::fabs(velocity_) > kCatchSpeed;
        velocity_ = 0;
        pressScreen_ = pos;
        const Vector3 w = cam.ScreenToWorldPoint({pos.x, pos.y, 0});
        pressLevel_ = LevelAt({w.x, w.y});
        lastScroll_ = scroll();
    }
    if (!pressed_) return;

    if (!dragging_) {
        // On a 1920 px tall screen the default 16 becomes 24 px, about the same share of the
        // screen.
        const float slop = def_.tapSlop * static_cast<float>(Screen::height()) / 1280.0f;
        const float dx = pos.x - pressScreen_.x, dy = pos.y - pressScreen_.y;
        if (dx * dx + dy * dy > slop * slop) {
            // From here on the map follows the finger; starting at this point avoids a jump.
            dragging_ = true;
            dragAnchorY_ = pos.y;
            dragAnchorView_ = scroll();
        }
    }
    if (dragging_) {
        // The map moves with the finger, so the view moves the other way.
        SetScroll(dragAnchorView_ - (pos.y - dragAnchorY_) / ppu);
        // Read back after the clamp, so pushing against an end measures as no speed and leaves
        // little to glide with.
        const float now = scroll();
        const float measured = (now - lastScroll_) / dt;
        // The share of the gap closed this frame, about 28% at 60 frames a second. The exponential
        // makes the smoothing independent of frame rate, and a finger held still before letting go
        // lets the speed fade.
        const float a = 1 - std::exp(-dt / kSpeedSmoothing);
        velocity_ += (measured - velocity_) * a;
        lastScroll_ = now;
    }

    // The second test ends the press even if the frame with the release was missed.
    if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) {
        pressed_ = false;
        if (dragging_) {
            dragging_ = false;
            velocity_ = Mathf::Clamp(velocity_, -def_.maxGlideSpeed, def_.maxGlideSpeed);
            return;
        }
        velocity_ = 0;
        if (pressStopsGlide_ || pressLevel_ == 0) return;
        const Vector3 w = cam.ScreenToWorldPoint({pos.x, pos.y, 0});
        const int n = LevelAt({w.x, w.y});
        // Press and release must hit the same level: down on 4 and up on 5 selects nothing. The
        // lock is the one from the last Refresh, not a new read of the store.
        if (n != pressLevel_ || IsLocked(n)) return;
        LevelMap::RaiseLevelSelected(LevelObject(n), n);
    }
}

void LevelMapView::Glide(float dt) {
    if (velocity_ == 0) return;
    const float before = scroll();
    SetScroll(before + velocity_ * dt);
    const float k = def_.friction > 0 ? def_.friction : 4.0f;
    // Exponential decay slows the map alike at any frame rate: from 4.8 units/s at friction 4 it
    // takes about 1.1 s to reach kGlideStop.
    velocity_ *= std::exp(-k * dt);
    // Stopped by an end of the map, or slowed to nothing.
    if (std::fabs(velocity_) < kGlideStop || std::fabs(scroll() - before) < 1e-6f) velocity_ = 0;
}

}  // namespace pf
