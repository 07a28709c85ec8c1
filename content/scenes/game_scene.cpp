// The game scene "game": every object the level flow finds by name, with its values.
#include "content/scenes/game_scene.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "clearing/bug.hpp"
#include "clearing/butterfly.hpp"
#include "content/assets/assets.hpp"
#include "content/scenes/ads_content.hpp"
#include "content/scenes/bonus_content.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "content/scenes/parallax_content.hpp"
#include "content/scenes/popups_content.hpp"
#include "content/scenes/sound_bank.hpp"
#include "content/scenes/ui_kit.hpp"
#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/names.hpp"
#include "levels/piece_kinds.hpp"
#include "clearing/smooth_move.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/layers.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics2d.hpp"
#include "platform/render/animation.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "field/ball.hpp"
#include "field/bouncer.hpp"
#include "sound/sound_base.hpp"

namespace popfield::content {

namespace {
using pf::Vector2;
using pf::Vector3;

// ---- values a designer tunes -------------------------------------------------------------
// Camera: the top of a 9:16 screen sits near y = 5.5 and the launcher near y = -4.
constexpr Vector3 kCameraPos{0, -1.6f, -10};
// The field's origin (cell of row 0, column 0); "-Meshes" stays at the world origin.
constexpr Vector3 kCreatorPos{-3.35f, 4.64f,
                              0};         // row 8, column 5 lies on the turning point (0, 0)
constexpr float kTopBorderAbove = 0.45f;  // above row 0: row-0 balls hang within 0.5 of it
constexpr float kWallX = 4.0f;            // side walls: inner faces at +-3.8
constexpr Vector3 kCatapultPos{0, -4.0f, 0};
constexpr Vector3 kSecondPos{-1.55f, -4.45f, 0};
constexpr Vector3 kFirstPos{-2.45f, -4.55f, 0};
// Borders of the play area handed to the balls; a shot falling below the launcher is lost.
constexpr float kLeftBorder = -3.8f, kRightBorder = 3.8f, kTopBorder = 5.5f, kBottomBorder = -6.0f,
                kGameOverBorder = -1.3f;
constexpr float kWallBounciness = 1.0f;
constexpr int kTotalTargets = 6;
// A wall's picture is stretched to the screen's height; its colliders are in its own units.
constexpr float kWallStretch = 7.2f;
constexpr Vector2 kWallBox{0.4f, 2.0f};
constexpr Vector2 kTopBorderBox{8.4f, 0.4f};
// A ball: the trigger box finds its neighbours, the circle bounces off the walls.
constexpr Vector2 kBallBox{0.5f, 0.5f};
constexpr float kBallRadius = 0.3f;
constexpr float kIdleBreath = 1.2f, kIdleScale = 1.06f;  // seconds a breath, largest scale
constexpr Vector2 kCellBox{0.9f, 0.9f};
// A target star flies from its ball to the goal icon at the top.
constexpr Vector3 kTargetStarGoal{2.3f, 6.0f, 0};
constexpr Vector3 kLauncherArtOffset{0, -0.05f, 1};  // the cart under the catapult's ball
constexpr Vector3 kArrowLeftPos{-1.2f, -2.6f, 0}, kArrowRightPos{1.2f, -2.6f, 0};
// Overlay units from the screen centre: the stars earned, right of the star bar, and the dark
// band behind the pots' labels.
constexpr Vector2 kStarIconPos{214, 606}, kStarIconSize{38, 38};
constexpr float kStarIconPitch = 40;
constexpr Vector2 kPotsShadePos{0, -560}, kPotsShadeSize{720, 160};
constexpr float kPotsShadeAlpha = 0.35f;
// Sorting orders of the world's pictures and the overlays' canvases.
constexpr int kBackgroundOrder = -1000, kLauncherOrder = 5, kTargetStarOrder = 50,
              kTopBorderOrder = 60, kWallOrder = 70, kArrowOrder = 90;
constexpr int kPotsCanvasOrder = 1, kStarsCanvasOrder = 2, kPopupCanvasOrder = 10;

// The spider row between the field and the launcher: more slots than spiders may stand in it
// (six), so a spider walking in always finds one. Between any two spiders, and between a spider
// and a wall, the gap is wider than a ball (0.6), so no falling ball can come to rest on them.
constexpr float kSpidersY = -3.0f;
constexpr Vector2 kSpiderSlots[] = {{-2.75f, 0}, {-1.65f, 0}, {-0.55f, 0}, {0.55f, 0}, {1.65f, 0},
                                    {2.75f, 0},  {-1.1f, 1},  {0, 1},      {1.1f, 1}};
constexpr float kSpiderRadius = 0.2f;

// The scene's pictures and boxes, by name. A picture's position is in the world; one under a
// parent is placed there too.
struct SpriteDef {
    const char* name;
    const char* sprite;
    Vector3 pos;
    int order = 0;
    Vector3 scale{1, 1, 1};
};
const SpriteDef kBackground{"Background", "background", {0, kCameraPos.y, 20}, kBackgroundOrder};
const SpriteDef kTopBar{
    "TopBorder", "topbar", {0, kCreatorPos.y + kTopBorderAbove, 0}, kTopBorderOrder};
// Each side wall is a picture with a bouncing box for the shot, and a second box (a child) that
// only falling balls meet.
struct WallDef {
    const char* name;
    const char* fallingName;
    float x;
};
const WallDef kWalls[] = {{"LeftWall", "LeftWallFalling", -kWallX},
                          {"RightWall", "RightWallFalling", kWallX}};
// The launcher's boxes: the catapult holds the ball to shoot (with the cart under it), the
// second box the next one.
const SpriteDef kLauncherArt{"Launcher", "launcher", kCatapultPos + kLauncherArtOffset,
                             kLauncherOrder};
struct BoxDef {
    const char* name;
    Vector3 pos;
    const SpriteDef* art = nullptr;
};
const BoxDef kCatapultBox{"boxCatapult", kCatapultPos, &kLauncherArt};
const BoxDef kSecondBox{"boxSecond", kSecondPos};
const BoxDef kFirstBox{"boxFirst", kFirstPos};
// The hint arrows either side of the launcher, hidden until a hint shows them.
const SpriteDef kArrows[] = {{"ArrowLeft", "hint_arrow", kArrowLeftPos, kArrowOrder},
                             {"ArrowRight", "hint_arrow", kArrowRightPos, kArrowOrder}};
const ImageDef kPotsShade{
    .name = "Black", .sprite = "ui_shadow", .pos = kPotsShadePos, .size = kPotsShadeSize};

// Besides the pictures of the pieces a field ball can become, the looks of the boost balls.
const char* const kBoostSprites[] = {"ball_colorball", "ball_fireball"};

pf::SceneObject* SpriteObject(const std::string& name, const std::string& sprite, Vector3 pos,
                              pf::SceneObject* parent = nullptr, int order = 0,
                              Vector3 scale = {1, 1, 1}) {
    pf::SceneObject* o = pf::CreateObject(name, parent ? &parent->transform() : nullptr);
    o->transform().SetPosition(pos);
    o->transform().SetLocalScale(scale);
    auto* sr = o->AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed(sprite);
    sr->sortingOrder = order;
    return o;
}

pf::SceneObject* SpriteObject(const SpriteDef& def, pf::SceneObject* parent = nullptr) {
    return SpriteObject(def.name, def.sprite, def.pos, parent, def.order, def.scale);
}

void SetupLayers() {
    pf::Layers::SetName(0, "Default");
    pf::Layers::SetName(layer::Border, "Border");
    pf::Layers::SetName(layer::Ball, "Ball");
    pf::Layers::SetName(layer::Mesh, "Mesh");
    pf::Layers::SetName(layer::Falling, "FallingBall");
    pf::Layers::SetName(layer::Rounded, "RoundedBorder");
    pf::Layers::SetName(layer::FallWall, "FallingWall");
    pf::Layers::SetName(layer::Launcher, "Launcher");
    // Field pieces never collide with each other; the flying ball meets them all.
    pf::Physics2D::IgnoreLayerCollision(layer::Ball, layer::Ball);
    pf::Physics2D::IgnoreLayerCollision(layer::Ball, layer::Mesh);
    pf::Physics2D::IgnoreLayerCollision(layer::Mesh, layer::Mesh);
    pf::Physics2D::IgnoreLayerCollision(layer::Launcher, layer::Launcher);
    // Spiders stop falling balls only; butterflies notice only the shot in flight.
    pf::Layers::SetName(layer::Spider, "Spider");
    pf::Layers::SetName(layer::Butterfly, "Butterfly");
    for (int other = 0; other < 32; ++other) {
        if (other != layer::Falling) pf::Physics2D::IgnoreLayerCollision(layer::Spider, other);
        if (other != layer::Launcher) pf::Physics2D::IgnoreLayerCollision(layer::Butterfly, other);
    }
    // Falling balls meet only each other and the pots: a field that scrolls down after a shot must
    // not catch them on its top bar, nor may balls still hanging hold them up.
    for (int other : {layer::Border, layer::Ball, layer::Mesh, layer::Rounded, layer::Launcher})
        pf::Physics2D::IgnoreLayerCollision(layer::Falling, other);
    // The walls' second colliders stop falling balls only.
    for (int other = 0; other < 32; ++other)
        if (other != layer::Falling) pf::Physics2D::IgnoreLayerCollision(layer::FallWall, other);
}

// The ball every field and launcher ball is made from.
void BuildBall(pf::SceneObject& root) {
    root.SetName("ball");
    root.SetLayer(layer::Ball);
    auto* sr = root.AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("ball_blue");
    auto* cbs = root.AddComponent<ColorBallScript>();
    for (const PieceRow& piece : Pieces())
        if (!piece.picture.empty() && piece.kind != PieceKind::Creature)
            cbs->sprites.push_back(SpriteNamed(std::string(piece.picture)));
    for (const char* s : kBoostSprites) cbs->sprites.push_back(SpriteNamed(s));
    root.AddComponent<ball>()->boosts = {SpriteNamed("ball_colorball"),
                                         SpriteNamed("ball_fireball")};
    root.AddComponent<bouncer>();
    // The box is the contact area and never pushes; the circle is what bounces off the walls.
    auto* box = root.AddComponent<pf::BoxCollider2D>();
    box->SetSize(kBallBox);
    box->SetTrigger(true);
    auto* circle = root.AddComponent<pf::CircleCollider2D>();
    circle->SetRadius(kBallRadius);
    // Only in flight and when falling: a field ball shows the neighbour search one collider.
    circle->SetEnabled(false);
    // A gentle breath while it waits in the launcher.
    auto* anim = root.AddComponent<pf::Animation>();
    auto idle = std::make_shared<pf::AnimationClip>("idle", kIdleBreath, pf::WrapMode::Loop);
    idle->ScaleKey(0.0f, {1, 1, 1})
        .ScaleKey(kIdleBreath / 2, {kIdleScale, kIdleScale, 1})
        .ScaleKey(kIdleBreath, {1, 1, 1});
    anim->AddClip(idle);
    anim->playAutomatically = false;
}

// A cell: invisible, a trigger-free box that the shot ball may touch while cells are on.
void BuildCell(pf::SceneObject& root) {
    root.SetName("Mesh");
    root.SetTag("Mesh");
    root.SetLayer(layer::Mesh);
    root.AddComponent<Grid>();
    auto* box = root.AddComponent<pf::BoxCollider2D>();
    box->SetSize(kCellBox);
}

// A spider: a trigger while it walks in, solid once it stands in its slot.
void BuildSpider(pf::SceneObject& root) {
    root.SetName("bug");
    root.SetLayer(layer::Spider);
    auto* sr = root.AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("spider_0");
    sr->sortingOrder = 80;
    auto* circle = root.AddComponent<pf::CircleCollider2D>();
    circle->SetRadius(kSpiderRadius);
    circle->SetTrigger(true);
    auto* bug = root.AddComponent<Bug>();
    bug->textures = {SpriteNamed("spider_0"), SpriteNamed("spider_1"), SpriteNamed("spider_2")};
}

void BuildButterfly(pf::SceneObject& root) {
    root.SetName("butterfly");
    root.SetLayer(layer::Butterfly);
    auto* sr = root.AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("butterfly");
    sr->sortingOrder = 85;
    auto* box = root.AddComponent<pf::BoxCollider2D>();
    box->SetSize({0.4f, 0.4f});
    box->SetTrigger(true);
    root.AddComponent<butterfly>();
}

void BuildTargetStar(pf::SceneObject& root) {
    pf::SceneObject* star = pf::CreateObject("Star", &root.transform());
    auto* sr = star->AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("target_star");
    sr->sortingOrder = kTargetStarOrder;
    auto* mover = star->AddComponent<SmoothMove>();
    mover->targetPos = kTargetStarGoal;
}

// The camera with the level controller, the background and its parallax layers.
mainscript& BuildCamera() {
    pf::SceneObject* cam = pf::CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(kCameraPos);
    cam->AddComponent<pf::Camera>();
    cam->AddComponent<pf::AudioSource>()->SetPlayOnAwake(false);
    auto* ms = cam->AddComponent<mainscript>();
    SpriteObject(kBackground);
    BuildGameParallax(*cam, kBackgroundOrder);
    return *ms;
}

// The field: "-Meshes" at the origin holds the cells, "-Ball" with the balls, the builder and
// the top bar, so all of them move and turn together.
void BuildField(mainscript& ms) {
    pf::SceneObject* meshes = pf::CreateObject("-Meshes");
    pf::SceneObject* creator = pf::CreateObject("Creator", &meshes->transform());
    creator->transform().SetLocalPosition(kCreatorPos);
    ms.Balls = pf::CreateObject("-Ball", &meshes->transform());
    pf::SceneObject* top = SpriteObject(kTopBar, meshes);
    top->AddComponent<pf::BoxCollider2D>()->SetSize(kTopBorderBox);
    top->SetLayer(layer::Border);
    ms.TopBorder = top;

    auto* builder = creator->AddComponent<creatorBall>();
    builder->ball_hd = pf::Template("ball", BuildBall);
    builder->ball_ld = builder->ball_hd;
    builder->cellTemplate = pf::Template("Mesh", BuildCell);
    builder->bug_hd = pf::Template("bug", BuildSpider);
    builder->bug_ld = builder->bug_hd;
    builder->creature = SpriteNamed(std::string(PieceOfKind(PieceKind::Creature).picture));
    auto* flyers = creator->AddComponent<creatorButterFly>();
    flyers->butterFly_hd = pf::Template("butterfly", BuildButterfly);
    flyers->butterFly_ld = flyers->butterFly_hd;
}

void BuildWalls() {
    pf::PhysicsMaterial2D bouncy;
    bouncy.friction = 0;
    bouncy.bounciness = kWallBounciness;
    for (const WallDef& def : kWalls) {
        pf::SceneObject* wall = SpriteObject(
            {def.name, "wall", {def.x, kCameraPos.y, 0}, kWallOrder, {1, kWallStretch, 1}});
        wall->SetLayer(layer::Border);
        auto* box = wall->AddComponent<pf::BoxCollider2D>();
        box->SetSize(kWallBox);
        box->SetSharedMaterial(bouncy);
        // The same wall for falling balls, which ignore the "Border" layer (see SetupLayers).
        pf::SceneObject* fall = pf::CreateObject(def.fallingName, &wall->transform());
        fall->SetLayer(layer::FallWall);
        fall->AddComponent<pf::BoxCollider2D>()->SetSize(kWallBox);
    }
}

pf::SceneObject* LauncherBox(const BoxDef& def) {
    pf::SceneObject* box = pf::CreateObject(def.name);
    box->transform().SetPosition(def.pos);
    if (def.art) SpriteObject(*def.art, box);
    return box;
}

void BuildLauncher(mainscript& ms) {
    pf::SceneObject* catapult = LauncherBox(kCatapultBox);
    pf::SceneObject* second = LauncherBox(kSecondBox);
    pf::SceneObject* first = LauncherBox(kFirstBox);
    for (pf::SceneObject* box : {catapult, second, first})
        box->AddComponent<Grid>()->boxSecond = second;
    ms.boxCatapult = catapult;
    ms.boxSecond = second;
    ms.boxFirst = first;
}

void BuildSpiderSlots() {
    pf::SceneObject* spiders = pf::CreateObject("Spiders");
    spiders->transform().SetPosition({0, kSpidersY, 0});
    for (size_t i = 0; i < std::size(kSpiderSlots); ++i)
        pf::CreateObject("Slot" + std::to_string(i + 1), &spiders->transform())
            ->transform()
            .SetLocalPosition({kSpiderSlots[i].x, kSpiderSlots[i].y, 0});
}

pf::SceneObject* CanvasObject(const char* name, int order) {
    pf::SceneObject* o = pf::CreateObject(name);
    o->AddComponent<pf::Canvas>()->sortingOrder = order;
    return o;
}

// The overlays: the popups, the pots' shade, the score popups' world canvas, the hint arrows and
// the stars earned.
void BuildOverlays(mainscript& ms) {
    BuildGamePopups(*CanvasObject("Canvas", kPopupCanvasOrder));

    pf::UIImage* black = UiImage(CanvasObject("CanvasPots", kPotsCanvasOrder), kPotsShade);
    black->preserveAspect = false;
    black->color = {1, 1, 1, kPotsShadeAlpha};
    black->raycastTarget = false;

    pf::SceneObject* canvasScore = pf::CreateObject("CanvasScore");
    auto* scoreCanvas = canvasScore->AddComponent<pf::Canvas>();
    scoreCanvas->renderMode = pf::CanvasMode::WorldSpace;
    scoreCanvas->blocksRaycasts = false;
    canvasScore->transform().SetLocalScale({0.01f, 0.01f, 1});

    pf::SceneObject* arrows = pf::CreateObject("arrows");
    for (const SpriteDef& arrow : kArrows) SpriteObject(arrow, arrows);
    arrows->SetActive(false);
    ms.arrows = arrows;

    pf::SceneObject* hud = CanvasObject("CanvasStars", kStarsCanvasOrder);
    for (int i = 0; i < 3; ++i) {
        pf::UIImage* star =
            UiImage(hud, {.name = "StarIcon" + std::to_string(i + 1),
                          .sprite = "star_on",
                          .pos = {kStarIconPos.x + kStarIconPitch * i, kStarIconPos.y},
                          .size = kStarIconSize});
        star->raycastTarget = false;
        star->sceneObject().SetActive(false);
        ms.starsObject.emplace_back(&star->sceneObject());
    }
}

// An effect the level shows now and then, hidden until then.
pf::Ref<pf::SceneObject> Effect(const char* name) {
    pf::SceneObject* e = pf::CreateObject(name);
    e->SetActive(false);
    return pf::Ref<pf::SceneObject>(e);
}

void BuildScene() {
    SetupLayers();
    pf::Resources::RegisterTemplate("Prefabs/TargetStar", BuildTargetStar);

    pf::CreateObject("GamePlay")->AddComponent<GamePlay>();

    BuildSoundBankAndMusic();
    BuildAdsManager();

    mainscript& ms = BuildCamera();
    BuildField(ms);
    BuildWalls();
    BuildLauncher(ms);
    BuildSpiderSlots();
    BuildOverlays(ms);

    ms.ElectricLiana = Effect("ElectricLiana");
    BuildBonusPickups(ms);
    ms.FireEffect = Effect("FireEffect");
    ms.perfect = Effect("Perfect");
    ms.TotalTargets = kTotalTargets;
    ms.leftBorder = kLeftBorder;
    ms.rightBorder = kRightBorder;
    ms.topBorder = kTopBorder;
    ms.bottomBorder = kBottomBorder;
    ms.gameOverBorder = kGameOverBorder;
    ms.arcadeMode = false;

    BuildLauncherParts(ms);
    BuildAimGuide(ms);
    BuildPots(ms);
    BuildScoring(ms);
    BuildHud(ms);
}
}  // namespace

void BuildGameScene() {
    BuildScene();
}

void RegisterGameScene() {
    pf::SceneManager::Register("game", BuildGameScene);
}

}  // namespace popfield::content
