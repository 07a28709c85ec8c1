// Our own ad cards: a banner strip at the bottom, full-screen cards (a tip or a level preview)
// with a close button, and the rewarded card with its countdown and skip/close; and the map's
// side panels. Positions are reference pixels from the screen centre.
#include "content/scenes/ads_content.hpp"

#include <string>

#include "ads/ads_manager.hpp"
#include "ads/banner_enable_disable.hpp"
#include "ads/side_panels.hpp"
#include "content/assets/assets.hpp"
#include "content/scenes/ui_kit.hpp"
#include "levelplay/game_play.hpp"
#include "levels/names.hpp"
#include "platform/adsdk/local_networks.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/scene.hpp"
#include "platform/prefs/prefs.hpp"
#include "platform/ui/canvas.hpp"

namespace popfield::content {

namespace {
using pf::Vector2;
using pf::adsdk::AdKind;

// ---- values a designer tunes -------------------------------------------------------------
constexpr int kAdsOrder = 40;                                   // over every popup and notice
constexpr Vector2 kBannerPos{-60, -590}, kBannerSize{560, 90};  // clear of the settings button
constexpr Vector2 kCardSize{600, 760};
// Measured from the panel's centre. Half of kCardSize is 300 by 380, and the 96-pixel button
// reaches 250 + 48 = 298 and 330 + 48 = 378, so it just fits the corner. Move it when the card's
// size changes.
constexpr Vector2 kCloseAt{250, 330};
constexpr Vector2 kWheelPos{-238, -330};
// A full turn takes 360 / 24 = 15 seconds.
constexpr float kWheelTurn = 24;  // degrees a second
// The buttons are 150 wide, so Rate ends at x -193 and More starts at -187. A wider
// kStoreButtonSize closes that 6-pixel gap.
constexpr Vector2 kRatePos{-268, -482}, kMorePos{-112, -482};
constexpr Vector2 kStoreButtonSize{150, kMinTouch};
constexpr float kOfflineY = 420;
const pf::Color kInk{0.45f, 0.16f, 0.3f, 1};

// FillCard wraps its index with std::size, so tips can be added or removed freely as long as one
// remains.
const char* const kTips[] = {
    "Bank a shot off the wall to reach the balls hiding behind the others.",
    "Cut a big branch loose: everything below it falls into the pots.",
    "Swap your ball with the next one when its colour fits better.",
    "Save the fire ball for a field that is packed tight.",
};

// Dark text is plain ink for light panels; otherwise the label is white with an outline. The label
// is returned so that callers can keep it for later updates or change its flags.
pf::UIText* Text(pf::SceneObject* parent, const std::string& name, const std::string& text,
                 Vector2 pos, Vector2 size, int fontSize, bool dark = true) {
    return UiLabel(parent, {.name = name,
                            .text = text,
                            .fontSize = fontSize,
                            .pos = pos,
                            .size = size,
                            .color = dark ? kInk : pf::Color::white(),
                            .outline = !dark});
}

// Mirrors the local networks each frame: which card is up, its texts and the countdown.
class AdsView : public pf::Component {
  public:
    // BuildCards fills these references. Each is tested before use, so an empty one only leaves
    // its part of the card unchanged.
    pf::Ref<pf::SceneObject> banner, card, rewarded;
    pf::Ref<pf::UIText> cardTitle, cardBody, countdown, skipLabel, rewardedTitle;
    pf::Ref<pf::UIImage> cardPicture;

    // Nothing notifies the view: it polls the networks and derives both cards from the kind on
    // show. A kind outside the four tested here hides both of them.
    void Update() override {
        const auto& net = pf::adsdk::LocalNetworks::Get();
        const auto& shown = net.shown();
        SetActive(banner, net.bannerVisible());
        const bool full = shown.kind == AdKind::Interstitial || shown.kind == AdKind::Video;
        const bool reward =
            shown.kind == AdKind::DisplayRewarded || shown.kind == AdKind::VideoRewarded;
        SetActive(card, full);
        SetActive(rewarded, reward);
        // A full card is filled once per serial, so its tip or level stays put while it is up. The
        // rewarded texts below are rewritten every frame because the countdown moves.
        if (full && shown.serial != lastSerial_) FillCard(shown);
        if (reward) {
            if (pf::UIText* t = rewardedTitle.get())
                t->text = shown.kind == AdKind::VideoRewarded ? "Popfield video" : "Watch to earn";
            // Adding 0.999 before the cast rounds up: 4.2 becomes 5.199 and shows "5 s", while
            // exactly 4 becomes 4.999 and still shows "4 s".
            if (pf::UIText* t = countdown.get())
                t->text = shown.rewarded
                              ? "Reward earned!"
                              : std::to_string(static_cast<int>(shown.countdown + 0.999)) + " s";
            // Only the wording changes; the button calls CloseShown both before and after the
            // reward.
            if (pf::UIText* t = skipLabel.get()) t->text = shown.rewarded ? "Close" : "Skip";
        }
        // Stored whatever the kind, so a later full card is recognised by its own new serial.
        lastSerial_ = shown.serial;
    }

  private:
    // Runs every frame for three objects, so the state is compared first and SetActive is called
    // only on a real change.
    static void SetActive(const pf::Ref<pf::SceneObject>& o, bool on) {
        if (pf::SceneObject* p = o.get(); p && p->activeSelf() != on) p->SetActive(on);
    }
    // The kind picks the title before the card does: a Video carrying a tip is headed "Popfield
    // video" but still shows the tip's text and picture.
    void FillCard(const pf::adsdk::ShownAd& shown) {
        const bool tip = shown.card == pf::adsdk::CardKind::Tip;
        // With no stored value the default 1 makes the preview announce level 2.
        const int level = pf::Prefs::GetInt(key::OpenLevel, 1);
        if (pf::UIText* t = cardTitle.get())
            t->text = shown.kind == AdKind::Video ? "Popfield video" : tip ? "Tip" : "Coming up";
        // Halving the serial gives neighbouring serials the same tip: 6 and 7 both give index 3,
        // and 8 wraps round to 0 with four tips.
        if (pf::UIText* t = cardBody.get())
            t->text =
                tip ? kTips[(shown.serial / 2) % std::size(kTips)]
                    : "Level " + std::to_string(level + 1) + " is waiting for you on the map.";
        // The remainder plus 3 asks for tutorial_3 to tutorial_7: serial 4 gives 2 % 5 + 3 = 5.
        // This cycle has five steps and is independent of the number of tips.
        if (pf::UIImage* i = cardPicture.get())
            i->sprite = SpriteNamed(tip ? "tutorial_" + std::to_string((shown.serial / 2) % 5 + 3)
                                        : std::string("ad_preview"));
    }
    // Starts at -1 so that a first card with serial 0 or above counts as new and gets filled.
    int lastSerial_ = -1;
};

// The listener does not touch the panel. It tells the networks to close what is up, and AdsView
// hides the card once they report the change.
void CloseButton(pf::SceneObject* panel, const std::string& name, Vector2 pos, Vector2 size,
                 const std::string& sprite, const std::string& label) {
    pf::UIButton* b =
        UiButton(panel, {.name = name, .sprite = sprite, .label = label, .pos = pos, .size = size});
    b->onClick.AddListener([] { pf::adsdk::LocalNetworks::Get().CloseShown(); });
}

// Builds the banner and both cards once, hands the parts that change to the view, and leaves
// everything hidden until AdsView::Update turns it on.
void BuildCards(pf::SceneObject* canvas, AdsView* view) {
    pf::UIImage* strip = UiImage(
        canvas,
        {.name = "AdBanner", .sprite = "ad_banner", .pos = kBannerPos, .size = kBannerSize});
    // Lets the picture stretch to the given size instead of keeping its own proportions.
    strip->preserveAspect = false;
    Text(&strip->sceneObject(), "Text", "Popfield: new levels every week!", {20, 0}, {480, 60}, 22);
    Text(&strip->sceneObject(), "AdTag", "Ad", {-250, 22}, {50, 30}, 18);
    PinToEdge(strip->sceneObject(), Edge::Bottom);
    view->banner = &strip->sceneObject();

    // Full-screen card: the dim backdrop takes every touch the card does not.
    pf::SceneObject* card = UiFill(canvas, "AdCard");
    pf::UIImage* dim = card->AddComponent<pf::UIImage>();
    dim->sprite = SpriteNamed("ui_shadow");
    dim->preserveAspect = false;
    pf::UIImage* panel = UiImage(card, {.name = "Image", .sprite = "ui_panel", .size = kCardSize});
    panel->preserveAspect = false;
    pf::SceneObject* p = &panel->sceneObject();
    view->cardTitle = Text(p, "Title", "Tip", {0, 312}, {400, 70}, 46, false);
    view->cardPicture = UiImage(p, {.name = "Picture",
                                    .sprite = "ad_preview",
                                    .pos = {0, 90},
                                    .size = {480, 320},
                                    .raycastTarget = false});
    // Empty until FillCard writes it, which happens in the same Update that first shows the card.
    view->cardBody = Text(p, "Body", "", {0, -150}, {500, 150}, 32);
    Text(p, "AdTag", "Ad from Popfield", {0, -290}, {400, 40}, 22);
    CloseButton(p, "AdClose", kCloseAt, {96, 96}, "ui_close", "");
    view->card = card;

    // Rewarded card: the countdown, then the reward; skip before it, close after.
    pf::SceneObject* rw = UiFill(canvas, "AdRewarded");
    pf::UIImage* rdim = rw->AddComponent<pf::UIImage>();
    rdim->sprite = SpriteNamed("ui_shadow");
    rdim->preserveAspect = false;
    pf::UIImage* rpanel = UiImage(rw, {.name = "Image", .sprite = "ui_panel", .size = kCardSize});
    rpanel->preserveAspect = false;
    pf::SceneObject* rp = &rpanel->sceneObject();
    view->rewardedTitle = Text(rp, "Title", "Watch to earn", {0, 312}, {440, 70}, 44, false);
    UiImage(rp, {.name = "Gem",
                 .sprite = "ui_icon_gem",
                 .pos = {0, 110},
                 .size = {220, 220},
                 .raycastTarget = false});
    Text(rp, "Body", "Watch to the end for free gems", {0, -40}, {500, 60}, 32);
    view->countdown = Text(rp, "AdCountdown", "5 s", {0, -120}, {400, 80}, 56);
    // Made directly rather than through CloseButton, which returns nothing: the button is needed
    // below to reach its label.
    pf::UIButton* skip = UiButton(rp, {.name = "AdSkip",
                                       .sprite = "ui_button_blue",
                                       .label = "Skip",
                                       .pos = {0, -250},
                                       .size = {260, 96}});
    skip->onClick.AddListener([] { pf::adsdk::LocalNetworks::Get().CloseShown(); });
    // Depends on UiButton naming its label child "Text". Under another name skipLabel stays empty
    // and the button keeps reading "Skip".
    if (pf::Transform* l = skip->transform().Find("Text"))
        view->skipLabel = l->sceneObject().GetComponent<pf::UIText>();
    view->rewarded = rw;

    // The view sits on the canvas, not on these objects, so it can switch them on again after they
    // are hidden.
    card->SetActive(false);
    rw->SetActive(false);
    strip->sceneObject().SetActive(false);
}

// A full-screen ad waits while a level is in play: the level starts, plays on, and ends first.
bool MayCoverScreen() {
    if (pf::SceneManager::activeSceneName() != "game") return true;
    // Lists the states in which a level is not being played. A state added to GameState falls to
    // the default and holds ads back until it is listed here.
    switch (GamePlay::Current()) {
        case GameState::Pause:
        case GameState::GameOver:
        case GameState::Win:
        case GameState::WaitForPopup:
        case GameState::Highscore:
            return true;
        default:
            return false;
    }
}
}  // namespace

void BuildAdsManager() {
    // The game scene calls this on each build, while the canvas below outlives scene changes;
    // without this check every visit would stack another set of cards.
    if (AdsManager::Instance) return;
    pf::SceneObject* o = pf::CreateObject("AdsManager");
    auto* ads = o->AddComponent<AdsManager>();
    ads->settings = LoadAdsSettings();
    // Written after AddComponent has returned, so code running inside that call cannot rely on
    // these ids or on the settings.
    ads->ADMOB_BANNER_ID = ads->settings.banner;
    ads->ADMOB_INTERSTITIAL_ID = ads->settings.interstitial;
    ads->ADMOB_REWARDED_ID = ads->settings.rewarded;
    ads->VIDRA_ID = ads->settings.videoGameId;
    AdsManager::mayCoverScreen = MayCoverScreen;

    pf::SceneObject* canvas = pf::CreateObject("CanvasAds");
    canvas->AddComponent<pf::Canvas>()->sortingOrder = kAdsOrder;
    pf::DontDestroyOnLoad(canvas);
    BuildCards(canvas, canvas->AddComponent<AdsView>());
}

// This canvas is not kept across scene loads, unlike the cards' one. The buttons look up
// AdsManager::Instance when clicked, so they hold no pointer to it and do nothing if there is no
// manager.
void BuildMapAdPanels() {
    // The banner shows while the map is up; leaving the map hides it.
    pf::CreateObject("MapBanner")->AddComponent<bannerEnableDisable>();

    pf::SceneObject* canvas = pf::CreateObject("CanvasSidePanels");
    canvas->AddComponent<pf::Canvas>()->sortingOrder = 2;  // under the HUD and the popups

    pf::SceneObject* games = UiObject(canvas, "OtherGames", kWheelPos, {200, 200});
    PinToEdge(*games, Edge::Bottom);
    // The wheel is a sibling of the game buttons, not their parent, so it turns behind them while
    // they stay upright.
    pf::UIImage* wheel = UiImage(
        games, {.name = "Wheel", .sprite = "ad_wheel", .size = {200, 200}, .raycastTarget = false});
    wheel->sceneObject().AddComponent<TurningWheel>()->degreesPerSecond = kWheelTurn;
    // Object names count from 1, but sprites and OpenOtherGame count from 0: i = 0 gives
    // "OtherGame1" with "ad_game_0". At x -44 and 44 the 84-pixel buttons leave a 4-pixel gap.
    for (size_t i = 0; i < 2; ++i) {
        pf::UIButton* b = UiButton(games, {.name = "OtherGame" + std::to_string(i + 1),
                                           .sprite = "ad_game_" + std::to_string(i),
                                           .pos = {i == 0 ? -44.0f : 44.0f, 0},
                                           .size = {84, 84}});
        // The index is captured by value because the click comes long after the loop has ended.
        b->onClick.AddListener([i] {
            if (AdsManager* m = AdsManager::Instance.get()) m->OpenOtherGame(i);
        });
    }
    pf::UIButton* rate = UiButton(canvas, {.name = "Rate",
                                           .sprite = "ui_button_blue",
                                           .label = "Rate",
                                           .pos = kRatePos,
                                           .size = kStoreButtonSize});
    PinToEdge(rate->sceneObject(), Edge::Bottom);
    rate->onClick.AddListener([] {
        if (AdsManager* m = AdsManager::Instance.get()) m->Rate();
    });
    pf::UIButton* more = UiButton(canvas, {.name = "More",
                                           .sprite = "ui_button_blue",
                                           .label = "More",
                                           .pos = kMorePos,
                                           .size = kStoreButtonSize});
    PinToEdge(more->sceneObject(), Edge::Bottom);
    more->onClick.AddListener([] {
        if (AdsManager* m = AdsManager::Instance.get()) m->More();
    });

    pf::UIImage* offline = UiImage(
        canvas,
        {.name = "OfflineNotice", .sprite = "ui_shadow", .pos = {0, kOfflineY}, .size = {520, 60}});
    offline->preserveAspect = false;
    PinToEdge(offline->sceneObject(), Edge::Top);
    // The notice only informs, so neither the strip nor its label takes touches from what lies
    // under it.
    offline->raycastTarget = false;
    Text(&offline->sceneObject(), "Text", "No connection: ads and videos are off", {0, 0},
         {520, 60}, 26, false)
        ->raycastTarget = false;
    // The component goes on the canvas and not on the strip, which is switched off on the next
    // line.
    canvas->AddComponent<OfflineNotice>()->panel = &offline->sceneObject();
    offline->sceneObject().SetActive(false);
}

}  // namespace popfield::content
