// The game scene "game": every object the level flow finds by name, with its values.
#include "content/scenes/game_scene.hpp"

#include <iterator>
#include <string>
#include <vector>

#include "clearing/bug.hpp"
#include "clearing/butterfly.hpp"
#include "content/assets/assets.hpp"
#include "content/scenes/game_scene_parts.hpp"
#include "content/scenes/popups_content.hpp"
#include "content/scenes/sound_bank.hpp"
#include "content/scenes/ui_kit.hpp"
#include "field/color_ball_script.hpp"
#include "field/creator_ball.hpp"
#include "field/grid.hpp"
#include "levelplay/game_play.hpp"
#include "levelplay/mainscript.hpp"
#include "levels/smooth_move.hpp"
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
#include "shooting/ball.hpp"
#include "shooting/bouncer.hpp"
#include "ui/sound_base.hpp"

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
// Layers by number, as the level flow addresses them.
constexpr int kLayerBorder = 8, kLayerBall = 9, kLayerMesh = 10, kLayerFalling = 13,
              kLayerRounded = 14, kLayerFallWall = 16, kLayerLauncher = 17;

// The spider row between the field and the launcher: more slots than spiders may stand in it
// (six), so a spider walking in always finds one. Between any two spiders, and between a spider
// and a wall, the gap is wider than a ball (0.6), so no falling ball can come to rest on them.
constexpr float kSpidersY = -3.0f;
constexpr Vector2 kSpiderSlots[] = {{-2.75f, 0}, {-1.65f, 0}, {-0.55f, 0}, {0.55f, 0}, {1.65f, 0},
                                    {2.75f, 0},  {-1.1f, 1},  {0, 1},      {1.1f, 1}};
constexpr float kSpiderRadius = 0.2f;
constexpr int kLayerButterfly = 11, kLayerSpider = 12;

const char* const kBallSprites[] = {"ball_blue",      "ball_green",   "ball_red",
                                    "ball_violet",    "ball_yellow",  "ball_centerball",
                                    "ball_colorball", "ball_fireball"};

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

void SetupLayers() {
    pf::Layers::SetName(0, "Default");
    pf::Layers::SetName(kLayerBorder, "Border");
    pf::Layers::SetName(kLayerBall, "Ball");
    pf::Layers::SetName(kLayerMesh, "Mesh");
    pf::Layers::SetName(kLayerFalling, "FallingBall");
    pf::Layers::SetName(kLayerRounded, "RoundedBorder");
    pf::Layers::SetName(kLayerFallWall, "FallingWall");
    pf::Layers::SetName(kLayerLauncher, "Launcher");
    // Field pieces never collide with each other; the flying ball meets them all.
    pf::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerBall);
    pf::Physics2D::IgnoreLayerCollision(kLayerBall, kLayerMesh);
    pf::Physics2D::IgnoreLayerCollision(kLayerMesh, kLayerMesh);
    pf::Physics2D::IgnoreLayerCollision(kLayerLauncher, kLayerLauncher);
    // Spiders stop falling balls only; butterflies notice only the shot in flight.
    pf::Layers::SetName(kLayerSpider, "Spider");
    pf::Layers::SetName(kLayerButterfly, "Butterfly");
    for (int other = 0; other < 32; ++other) {
        if (other != kLayerFalling) pf::Physics2D::IgnoreLayerCollision(kLayerSpider, other);
        if (other != kLayerLauncher) pf::Physics2D::IgnoreLayerCollision(kLayerButterfly, other);
    }
    // Falling balls meet only each other and the pots: a field that scrolls down after a shot must
    // not catch them on its top bar, nor may balls still hanging hold them up.
    for (int other : {kLayerBorder, kLayerBall, kLayerMesh, kLayerRounded, kLayerLauncher})
        pf::Physics2D::IgnoreLayerCollision(kLayerFalling, other);
    // The walls' second colliders stop falling balls only.
    for (int other = 0; other < 32; ++other)
        if (other != kLayerFalling) pf::Physics2D::IgnoreLayerCollision(kLayerFallWall, other);
}

// The ball every field and launcher ball is made from.
void BuildBall(pf::SceneObject& root) {
    root.SetName("ball");
    root.SetLayer(kLayerBall);
    auto* sr = root.AddComponent<pf::SpriteRenderer>();
    sr->sprite = SpriteNamed("ball_blue");
    auto* cbs = root.AddComponent<ColorBallScript>();
    for (const char* s : kBallSprites) cbs->sprites.push_back(SpriteNamed(s));
    root.AddComponent<ball>();
    root.AddComponent<bouncer>();
    // The box is the contact area and never pushes; the circle is what bounces off the walls.
    auto* box = root.AddComponent<pf::BoxCollider2D>();
    box->SetSize({0.5f, 0.5f});
    box->SetTrigger(true);
    auto* circle = root.AddComponent<pf::CircleCollider2D>();
    circle->SetRadius(0.3f);
    // Only in flight and when falling: a field ball shows the neighbour search one collider.
    circle->SetEnabled(false);
    // A gentle breath while it waits in the launcher.
    auto* anim = root.AddComponent<pf::Animation>();
    auto idle = std::make_shared<pf::AnimationClip>("idle", 1.2f, pf::WrapMode::Loop);
    idle->ScaleKey(0.0f, {1, 1, 1}).ScaleKey(0.6f, {1.06f, 1.06f, 1}).ScaleKey(1.2f, {1, 1, 1});
    anim->AddClip(idle);
    anim->playAutomatically = false;
}

// A cell: invisible, a trigger-free box that the shot ball may touch while cells are on.
void BuildCell(pf::SceneObject& root) {
    root.SetName("Mesh");
    root.SetTag("Mesh");
    root.SetLayer(kLayerMesh);
    root.AddComponent<Grid>();
    auto* box = root.AddComponent<pf::BoxCollider2D>();
    box->SetSize({0.9f, 0.9f});
}

// A spider: a trigger while it walks in, solid once it stands in its slot.
void BuildSpider(pf::SceneObject& root) {
    root.SetName("bug");
    root.SetLayer(kLayerSpider);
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
    root.SetLayer(kLayerButterfly);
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
    sr->sortingOrder = 50;
    auto* mover = star->AddComponent<SmoothMove>();
    mover->targetPos = {2.3f, 6.0f, 0};
}

void BuildScene() {
    SetupLayers();
    pf::Resources::RegisterTemplate("Prefabs/TargetStar", BuildTargetStar);

    pf::CreateObject("GamePlay")->AddComponent<GamePlay>();

    BuildSoundBankAndMusic();

    pf::SceneObject* cam = pf::CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition(kCameraPos);
    cam->AddComponent<pf::Camera>();
    cam->AddComponent<pf::AudioSource>()->SetPlayOnAwake(false);
    auto* ms = cam->AddComponent<mainscript>();

    SpriteObject("Background", "background", {0, kCameraPos.y, 20}, nullptr, -1000);

    // The field: "-Meshes" at the origin holds the cells, "-Ball" with the balls, the builder
    // and the top bar, so all of them move and turn together.
    pf::SceneObject* meshes = pf::CreateObject("-Meshes");
    pf::SceneObject* creator = pf::CreateObject("Creator", &meshes->transform());
    creator->transform().SetLocalPosition(kCreatorPos);
    pf::SceneObject* balls = pf::CreateObject("-Ball", &meshes->transform());
    pf::SceneObject* top =
        SpriteObject("TopBorder", "topbar", {0, kCreatorPos.y + kTopBorderAbove, 0}, meshes, 60);
    top->AddComponent<pf::BoxCollider2D>()->SetSize({8.4f, 0.4f});
    top->SetLayer(kLayerBorder);

    auto* builder = creator->AddComponent<creatorBall>();
    builder->ball_hd = pf::Template("ball", BuildBall);
    builder->ball_ld = builder->ball_hd;
    builder->cellTemplate = pf::Template("Mesh", BuildCell);
    builder->bug_hd = pf::Template("bug", BuildSpider);
    builder->bug_ld = builder->bug_hd;
    builder->creature = SpriteNamed("ball_animal");
    auto* flyers = creator->AddComponent<creatorButterFly>();
    flyers->butterFly_hd = pf::Template("butterfly", BuildButterfly);
    flyers->butterFly_ld = flyers->butterFly_hd;

    pf::PhysicsMaterial2D bouncy;
    bouncy.friction = 0;
    bouncy.bounciness = kWallBounciness;
    for (int side = -1; side <= 1; side += 2) {
        pf::SceneObject* wall =
            SpriteObject(side < 0 ? "LeftWall" : "RightWall", "wall",
                         {side * kWallX, kCameraPos.y, 0}, nullptr, 70, {1, 7.2f, 1});
        wall->SetLayer(kLayerBorder);
        auto* box = wall->AddComponent<pf::BoxCollider2D>();
        box->SetSize({0.4f, 2.0f});
        box->SetSharedMaterial(bouncy);
        // The same wall for falling balls, which ignore the "Border" layer (see SetupLayers).
        pf::SceneObject* fall =
            pf::CreateObject(side < 0 ? "LeftWallFalling" : "RightWallFalling", &wall->transform());
        fall->SetLayer(kLayerFallWall);
        fall->AddComponent<pf::BoxCollider2D>()->SetSize({0.4f, 2.0f});
    }

    // The launcher: the catapult holds the ball to shoot, the second box the next one.
    pf::SceneObject* catapult = pf::CreateObject("boxCatapult");
    catapult->transform().SetPosition(kCatapultPos);
    SpriteObject("Launcher", "launcher", kCatapultPos + Vector3{0, -0.05f, 1}, catapult, 5);
    pf::SceneObject* second = pf::CreateObject("boxSecond");
    second->transform().SetPosition(kSecondPos);
    pf::SceneObject* first = pf::CreateObject("boxFirst");
    first->transform().SetPosition(kFirstPos);
    for (pf::SceneObject* box : {catapult, second, first})
        box->AddComponent<Grid>()->boxSecond = second;

    pf::SceneObject* spiders = pf::CreateObject("Spiders");
    spiders->transform().SetPosition({0, kSpidersY, 0});
    for (size_t i = 0; i < std::size(kSpiderSlots); ++i)
        pf::CreateObject("Slot" + std::to_string(i + 1), &spiders->transform())
            ->transform()
            .SetLocalPosition({kSpiderSlots[i].x, kSpiderSlots[i].y, 0});

    // Overlays.
    pf::SceneObject* canvas = pf::CreateObject("Canvas");
    canvas->AddComponent<pf::Canvas>()->sortingOrder = 10;
    BuildGamePopups(*canvas);

    pf::SceneObject* canvasPots = pf::CreateObject("CanvasPots");
    canvasPots->AddComponent<pf::Canvas>()->sortingOrder = 1;
    {
        pf::UIImage* black =
            UiImage(canvasPots,
                    {.name = "Black", .sprite = "ui_shadow", .pos = {0, -560}, .size = {720, 160}});
        black->preserveAspect = false;
        black->color = {1, 1, 1, 0.35f};
        black->raycastTarget = false;
    }
    pf::SceneObject* canvasScore = pf::CreateObject("CanvasScore");
    auto* scoreCanvas = canvasScore->AddComponent<pf::Canvas>();
    scoreCanvas->renderMode = pf::CanvasMode::WorldSpace;
    scoreCanvas->blocksRaycasts = false;
    canvasScore->transform().SetLocalScale({0.01f, 0.01f, 1});

    pf::SceneObject* arrows = pf::CreateObject("arrows");
    SpriteObject("ArrowLeft", "hint_arrow", {-1.2f, -2.6f, 0}, arrows, 90);
    SpriteObject("ArrowRight", "hint_arrow", {1.2f, -2.6f, 0}, arrows, 90);
    arrows->SetActive(false);

    std::vector<pf::Ref<pf::SceneObject>> starIcons;
    {
        pf::SceneObject* hud = pf::CreateObject("CanvasStars");
        hud->AddComponent<pf::Canvas>()->sortingOrder = 2;
        for (int i = 0; i < 3; ++i) {
            pf::UIImage* star = UiImage(hud, {.name = "StarIcon" + std::to_string(i + 1),
                                              .sprite = "star_on",
                                              .pos = {214.0f + 40 * i, 606},
                                              .size = {38, 38}});
            star->raycastTarget = false;
            star->sceneObject().SetActive(false);
            starIcons.emplace_back(&star->sceneObject());
        }
    }

    auto effect = [](const char* name) {
        pf::SceneObject* e = pf::CreateObject(name);
        e->SetActive(false);
        return pf::Ref<pf::SceneObject>(e);
    };

    ms->Balls = balls;
    ms->TopBorder = top;
    ms->boxCatapult = catapult;
    ms->boxSecond = second;
    ms->boxFirst = first;
    ms->ElectricLiana = effect("ElectricLiana");
    ms->BonusLiana = effect("BonusLiana");
    ms->BonusScore = effect("BonusScore");
    ms->FireEffect = effect("FireEffect");
    ms->perfect = effect("Perfect");
    ms->arrows = arrows;
    ms->starsObject = starIcons;
    ms->TotalTargets = kTotalTargets;
    ms->leftBorder = kLeftBorder;
    ms->rightBorder = kRightBorder;
    ms->topBorder = kTopBorder;
    ms->bottomBorder = kBottomBorder;
    ms->gameOverBorder = kGameOverBorder;
    ms->arcadeMode = false;

    BuildLauncherParts(*ms);
    BuildAimGuide(*ms);
    BuildPots(*ms);
    BuildScoring(*ms);
    BuildHud(*ms);
    (void)kLayerBall;
}
}  // namespace

void RegisterGameScene() {
    pf::SceneManager::Register("game", BuildScene);
}

}  // namespace popfield::content
