#pragma once
// The map of levels: a vertical path of level buttons over a long background, scrolled by
// dragging or by the mouse wheel (with a glide after the release) through the camera, with each
// level's stars and lock read from the preferences store. A tap on an unlocked level raises
// LevelMap's class-wide level-selected event with the level's number.
//
// What it builds under its own object (all world objects, in world units):
//   "Background"        tiles of the background sprite, bottom to top of the map
//   "Path"              dots along the path between the levels
//   "Level1" ... "LevelN"  the button (sprite on the object itself), with the children
//       "Lock"              active while the level is locked (an optional padlock badge)
//       "Number"            world text with the number in decimal
//       "Star1".."Star3"    earned stars (star sprite), the rest empty stars; none while locked
//   "Marker"            over the furthest unlocked level
//
// Drawing order (order in layer, from sortingOrder): background -10, path -5, button 1,
// lock and stars 2, number 3, marker 5.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/rect.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace pf {

class SceneObject;

// Everything a map is made from; the defaults make a map that reads well on the 8-unit-wide
// portrait view.
struct LevelMapDef {
    int levelCount = 1;
    // The level in view when the map opens (the last level played); clamped to the map.
    int focusLevel = 1;

    // The path: level n sits at (pathCenterX + pathAmplitude * sin(2 pi (n - 1) / pathPeriod +
    // pathPhase), firstLevelY + (n - 1) * levelSpacing), unless `path` is set.
    float firstLevelY = 0;
    float levelSpacing = 1.7f;
    float pathCenterX = 0;
    float pathAmplitude = 2.2f;
    float pathPeriod = 8;  // levels in one whole swing
    float pathPhase = 0;   // radians
    std::function<Vector2(int level)> path;
    // How far the map goes below the first level and above the last one.
    float marginBottom = 2.2f;
    float marginTop = 2.8f;

    // Art, given by the caller. A missing sprite leaves that part undrawn.
    std::shared_ptr<Sprite> background;  // tiled upward, scaled to backgroundWidth
    float backgroundWidth = 8;
    std::shared_ptr<Sprite> button;        // an unlocked level
    std::shared_ptr<Sprite> lockedButton;  // a locked level (the button's look when absent)
    std::shared_ptr<Sprite> lockIcon;      // badge on the child "Lock"
    std::shared_ptr<Sprite> star;
    std::shared_ptr<Sprite> emptyStar;
    std::shared_ptr<Sprite> marker;
    std::shared_ptr<Sprite> pathDot;

    // Sizes in world units (the width each picture is drawn at; the height follows its shape).
    // 1 unit is 90 px on the 720 px wide reference screen.
    float buttonSize = 1.25f;
    float lockIconSize = 0.5f;
    Vector2 lockIconOffset{0.42f, -0.4f};
    float starSize = 0.42f;
    float starSpacing = 0.42f;
    float starsOffsetY = -0.74f;  // below the button's centre
    float markerSize = 0.9f;
    float markerOffsetY = 1.3f;
    float markerBob = 0.08f;  // up and down, in units, about twice a second
    float pathDotSize = 0.17f;
    float pathDotSpacing = 0.32f;

    // The level numbers.
    float numberSize = 0.55f;  // em height in world units
    Color numberColor = Color::white();
    float numberOutline = 0.035f;
    Color numberOutlineColor{0.12f, 0.08f, 0.2f, 1};

    int sortingOrder = 0;
    std::string sortingLayerName;  // "" keeps the default layer

    // Touch and scrolling.
    // Diameter of a level's tap circle; never below the button. 1.25 units is 112 px.
    float touchSize = 1.25f;
    // Pixels (on a 1280 px tall screen; scaled with the screen) a press may wander and still be
    // a tap rather than a drag.
    float tapSlop = 16;
    float friction = 4.0f;            // 1/s: the glide's speed falls by e every 1/friction s
    float maxGlideSpeed = 40;         // units/s
    float wheelStep = 1.2f;           // units one wheel notch moves the view, glide included
    bool ignorePointerOverUI = true;  // presses on the screen overlay are not the map's
    // The camera that scrolls; none (or once it is gone) means the main camera.
    Camera* camera = nullptr;

    // Called for each level once its objects exist, e.g. to add components to "Number".
    std::function<void(SceneObject& level, int number)> onLevelCreated;
};

class LevelMapView : public Component {
  public:
    explicit LevelMapView(LevelMapDef def = {});

    struct LevelState {
        int number = 0;
        bool locked = true;
        int stars = 0;
    };

    // The store's key of a level's stars: "Level.004.StarsCount" (three digits at least).
    static std::string StarsKey(int level);
    // The stored stars of a level, 0..3 (a stored value outside is clamped, with a log line).
    static int StoredStars(int level);
    // Level 1 is never locked; level n >= 2 is locked while level n - 1 has no stored star.
    static bool LockedInStore(int level);

    const LevelMapDef& def() const { return def_; }
    int levelCount() const { return static_cast<int>(levels_.size()); }
    // Level n's button object; none outside 1..levelCount.
    SceneObject* LevelObject(int n) const;
    // World centre of level n's button (where a tap on it lands); the path's point for any n.
    Vector3 LevelPosition(int n) const;
    // As last read from the store; outside 1..levelCount: locked, 0 stars.
    bool IsLocked(int n) const;
    int Stars(int n) const;
    std::vector<LevelState> states() const;
    int furthestUnlocked() const { return furthest_; }
    SceneObject* markerObject() const;

    // Reads the stars and locks again and updates the buttons, stars and marker.
    void Refresh();

    // The camera's y; the view moves between minScroll and maxScroll.
    float scroll() const;
    float minScroll() const;
    float maxScroll() const;
    // World rectangle the map covers (the background's extent). The map's object may be moved,
    // not turned or scaled.
    Rect bounds() const;
    // Puts level n in the middle of the view (as near as the ends allow) and stops any glide.
    void ShowLevel(int n);
    // Moves the view so its centre is at y (clamped), stopping any glide.
    void ScrollTo(float y);
    float glideSpeed() const { return velocity_; }  // units/s, + moves the view up
    bool dragging() const { return dragging_; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    struct Level {
        Ref<SceneObject> object;
        Ref<SpriteRenderer> button;
        Ref<SceneObject> lock;
        Ref<SceneObject> stars[3];
        Ref<SpriteRenderer> starRenderers[3];
        bool locked = true;
        int starCount = 0;
    };

    void Build();
    Vector3 PathPoint(int n) const;  // level n's place under the map's object
    void BuildBackground(Transform& root);
    void BuildPath(Transform& root);
    void BuildLevel(Transform& root, int n);
    SpriteRenderer* AddSprite(SceneObject& o, const std::shared_ptr<Sprite>& art, float width,
                              int order);
    Camera* camera() const;
    float halfViewHeight() const;
    void SetScroll(float y);
    // The level whose tap circle holds a world point; 0 when none.
    int LevelAt(Vector2 world) const;
    void HandlePointer(Camera& cam);
    void Glide(float dt);

    LevelMapDef def_;
    std::vector<Level> levels_;
    Ref<SceneObject> marker_;
    Ref<Camera> camera_;  // the def's camera, if it gave one
    std::shared_ptr<Sprite> buttonArt_, lockedArt_, starArt_, emptyStarArt_;
    Rect bounds_;
    int furthest_ = 1;
    bool built_ = false;
    bool warnedNoCamera_ = false;

    // The pointer: a press that may become a tap or a drag.
    bool pressed_ = false;
    bool dragging_ = false;
    bool pressStopsGlide_ = false;  // the press caught a moving map: not a tap
    int pressLevel_ = 0;
    Vector2 pressScreen_;
    float dragAnchorY_ = 0;     // screen y where the drag began
    float dragAnchorView_ = 0;  // the camera's y then
    float lastScroll_ = 0;
    float velocity_ = 0;
};

}  // namespace pf
