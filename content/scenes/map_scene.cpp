// The map scene "map": the long meadow with every shipped level on its path, the player record,
// a HUD strip with the lives, their countdown and the gems, and the canvas of the map's popups.
#include "content/scenes/map_scene.hpp"

#include <string>

#include "content/art/art.hpp"
#include "content/assets/assets.hpp"
#include "content/scenes/ads_content.hpp"
#include "content/scenes/parallax_content.hpp"
#include "content/scenes/popups_content.hpp"
#include "content/scenes/sound_bank.hpp"
#include "content/scenes/ui_kit.hpp"
#include "levels/level_data.hpp"
#include "levels/names.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/resources.hpp"
#include "platform/core/scene.hpp"
#include "platform/levelmap/level_map.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/xml/xml.hpp"
#include "progress/init_script.hpp"
#include "progress/lifes_add_counter.hpp"
#include "progress/map_level_number.hpp"
#include "progress/save_notice.hpp"
#include "scoring/counter.hpp"

namespace popfield::content {

namespace {
using pf::Vector2;

// ---- values a designer tunes -------------------------------------------------------------
constexpr float kFirstLevelY = 0;
constexpr float kLevelSpacing = 1.7f;
constexpr float kMarginBottom = 2.2f, kMarginTop = 3.4f;  // the top leaves room under the HUD
constexpr float kMapWidth = 8;
// The meadow picture is 720 x 1278 px drawn 8 units wide.
constexpr float kTileHeight = kMapWidth * 1278.0f / 720.0f;
constexpr float kButtonSize = 1.25f;  // 112 px on the reference screen
constexpr int kMaxLevels = 9999;
constexpr int kCanvasOrder = 10;  // popups over the HUD
constexpr int kHudOrder = 3;
constexpr int kNoticeOrder = 11;
// The HUD strip at the top, overlay units from the screen centre.
constexpr float kHudY = 580;
constexpr Vector2 kHudSize{720, 140};
constexpr float kHeartX = -258, kTimerX = -150, kGemX = 170, kGemsX = 236;

// The painted path's centre at a world height: the first tile's middle is where the picture's
// own y = 0 lies.
float PathX(float y) {
    const float tileMiddle = kFirstLevelY - kMarginBottom + kTileHeight / 2;
    return art::MapPathX(y - tileMiddle);
}

Target TargetOfLevel(int level) {
    // A level that does not read (too big, not a file, malformed) shows the plain goal;
    // starting it reports the fault.
    auto text = pf::Resources::LoadText(LevelData::LevelPath(level), kMaxLevelFileBytes, nullptr);
    if (!text) return Target::Top;
    pf::XmlDocument doc;
    if (!doc.Parse(*text)) return Target::Top;
    for (const pf::XmlElement& p : doc.Root().GetElementsByTagName("property"))
        if (p.Attribute("name") == "GM") {
            for (int gm = 0; gm < Modes().count; ++gm)
                if (p.Attribute("value") == std::to_string(gm)) return Modes().rows[gm].mapGoal;
            return Target::Top;
        }
    return Target::Top;
}

void BuildHud() {
    pf::SceneObject* hud = pf::CreateObject("CanvasHud");
    hud->AddComponent<pf::Canvas>()->sortingOrder = kHudOrder;
    pf::UIImage* bar = UiImage(
        hud, {.name = "HudBar", .sprite = "ui_topbar", .pos = {0, kHudY}, .size = kHudSize});
    bar->preserveAspect = false;
    pf::SceneObject* b = &bar->sceneObject();
    PinToEdge(*b, Edge::Top);
    // The heart opens the life shop when a life is missing.
    BuildLivesButton(*b, {kHeartX, 10}, {96, 96});
    pf::UIText* lives = UiLabel(
        b, {.name = "Lifes", .text = {}, .fontSize = 40, .pos = {kHeartX, 12}, .size = {80, 60}});
    lives->sceneObject().AddComponent<Counter>();
    AddLifeTimerLabel(b, kTimerX + 40, 10, 40);
    UiImage(b, {.name = "GemsIcon",
                .sprite = "ui_icon_gem",
                .pos = {kGemX, 10},
                .size = {80, 80},
                .raycastTarget = false});
    pf::UIText* gems = UiLabel(
        b,
        {.name = "Gems", .text = {}, .fontSize = 44, .pos = {kGemsX + 40, 10}, .size = {140, 60}});
    gems->sceneObject().AddComponent<Counter>();
}

void BuildSaveNotice() {
    pf::SceneObject* canvas = pf::CreateObject("CanvasNotice");
    canvas->AddComponent<pf::Canvas>()->sortingOrder = kNoticeOrder;
    auto* keeper = canvas->AddComponent<SaveNotice>();
    pf::UIImage* back = UiImage(
        canvas, {.name = "SaveNotice", .sprite = "ui_shadow", .pos = {0, 480}, .size = {640, 46}});
    back->preserveAspect = false;
    back->raycastTarget = false;
    pf::UIText* text = UiLabel(&back->sceneObject(), {.name = "Text",
                                                      .text = SaveNotice::kCannotSave,
                                                      .fontSize = 24,
                                                      .pos = {0, 0},
                                                      .size = {640, 46},
                                                      .color = {1, 0.72f, 0.6f, 1}});
    text->raycastTarget = false;
    keeper->notice = &back->sceneObject();
    keeper->text = text;
    back->sceneObject().SetActive(false);
}

void BuildScene() {
    BuildSoundBankAndMusic();
    BuildAdsManager();

    pf::SceneObject* cam = pf::CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, kFirstLevelY, -10});
    cam->AddComponent<pf::Camera>();
    BuildMapParallax(*cam);

    const int count = CountLevelFiles();
    if (count == 0) pf::Log("map", "no level files (Levels/1 is missing): the map is empty");
    const int open = pf::Prefs::GetInt(key::OpenLevel, 1);

    pf::LevelMapDef def;
    def.levelCount = count > 0 ? count : 1;
    def.focusLevel = open < 1 ? 1 : open;
    def.firstLevelY = kFirstLevelY;
    def.levelSpacing = kLevelSpacing;
    def.path = [](int n) {
        const float y = kFirstLevelY + static_cast<float>(n - 1) * kLevelSpacing;
        return pf::Vector2{PathX(y), y};
    };
    def.marginBottom = kMarginBottom;
    def.marginTop = kMarginTop;
    def.background = SpriteNamed("map_background");
    def.backgroundWidth = kMapWidth;
    def.button = SpriteNamed("level_button");
    def.lockedButton = SpriteNamed("map_button_locked");
    def.lockIcon = SpriteNamed("map_lock");
    def.star = SpriteNamed("star_on");
    def.emptyStar = SpriteNamed("star_off");
    def.marker = SpriteNamed("map_marker");
    def.buttonSize = kButtonSize;
    def.touchSize = kButtonSize;
    def.markerSize = 0.8f;
    def.markerOffsetY = 1.25f;
    def.numberSize = 0.54f;
    def.onLevelCreated = [](pf::SceneObject& level, int) {
        if (pf::Transform* number = level.transform().Find("Number"))
            number->sceneObject().AddComponent<MapLevelNumber>();
    };
    pf::CreateObject("LevelMap")->AddComponent<pf::LevelMapView>(def);

    // The popups (added under it by the menus) come before the record, which closes a
    // "MenuPlay" left open when it wakes.
    pf::SceneObject* canvas = pf::CreateObject("Canvas");
    canvas->AddComponent<pf::Canvas>()->sortingOrder = kCanvasOrder;
    BuildMapPopups(*canvas);

    BuildHud();
    BuildSaveNotice();
    BuildMapAdPanels();

    auto* record = pf::CreateObject("InitScript")->AddComponent<InitScript>();
    record->targets = LevelTargets(count);
}
}  // namespace

int CountLevelFiles() {
    int n = 0;
    while (n < kMaxLevels && !pf::Resources::ResolveText(LevelData::LevelPath(n + 1)).empty()) ++n;
    return n;
}

std::vector<Target> LevelTargets(int count) {
    std::vector<Target> t(static_cast<size_t>(count < 0 ? 1 : count + 1), Target::Top);
    for (int n = 1; n <= count; ++n) t[static_cast<size_t>(n)] = TargetOfLevel(n);
    return t;
}

void AddLifeTimerLabel(pf::SceneObject* parent, float x, float y, int fontSize) {
    pf::UIText* t =
        UiLabel(parent, {.name = "LifeTimer",
                         .text = {},
                         .fontSize = fontSize,
                         .pos = {x, y},
                         .size = {static_cast<float>(fontSize) * 4.2f, fontSize * 1.5f}});
    t->raycastTarget = false;
    t->sceneObject().AddComponent<LIFESAddCounter>();
}

void BuildMapScene() {
    BuildScene();
}

void RegisterMapScene() {
    pf::SceneManager::Register("map", BuildScene);
}

}  // namespace popfield::content
