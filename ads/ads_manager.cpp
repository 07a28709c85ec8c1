/*
 * Drives three ad networks from one component: the display network for banner, interstitial and
 * rewarded video, the video network as the alternative for full-screen and rewarded ads, and the
 * message network for its events alone. Start connects the event handlers and then asks for the
 * first ads, so the identifiers and `settings` must be filled in before it runs. Interstitials and
 * rewarded videos share one clock, `delayTime`. A rewarded video's events collect in
 * `Reward_Result`, which Finish turns into one of the three stored callbacks after the close; the
 * video network reports its result directly.
 */
#include "ads/ads_manager.hpp"

#include <cstdio>
#include <utility>

#include "platform/adsdk/local_networks.hpp"
#include "platform/app/open_url.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene_object.hpp"
#include "platform/core/time.hpp"

// The first controller to wake puts itself here. A later one fails the primary() test, so its
// Start, Update and OnDestroy do nothing.
pf::Ref<AdsManager> AdsManager::Instance;
// An empty function counts as a yes: ShowFullScreen asks only when one is set.
std::function<bool()> AdsManager::mayCoverScreen;

namespace {
void Log(const std::string& line) {
    pf::Log("ads", line);
}
void Call(const std::function<void()>& fn) {
    // A caller may leave a callback empty, and invoking an empty std::function throws.
    if (fn) fn();
}
// For a query value: letters, digits and -._~ stay, the rest is percent-encoded.
std::string Encode(const std::string& s) {
    std::string out;
    for (char ch : s) {
        // Where char is signed, a byte such as 0xC3 would be negative, and %02X would print it as
        // FFFFFFC3. The cast keeps it to two hex digits.
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '.' || c == '_' || c == '~') {
            out += ch;
        } else {
            // Room for '%', two hex digits and the closing zero. A space becomes %20; a letter of
            // several UTF-8 bytes becomes one escape for each byte.
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        }
    }
    return out;
}
}  // namespace

void AdsManager::Awake() {
    // A second controller (a scene that builds one again) leaves the first in charge.
    if (Instance) return;
    Instance = this;
    // Counting from 0 means the first full-screen ad also has to wait until the game's time has
    // passed `ad_delay`.
    delayTime = 0;
    // The networks hold handlers that point at this object, so it has to outlive the scene that
    // built it.
    pf::DontDestroyOnLoad(&sceneObject());
}

void AdsManager::Start() {
    if (!primary()) return;
    using namespace pf::adsdk;
    // With the display group off, the two views and `rewardBasedVideo` stay null; the methods
    // below test for that before each use.
    if (settings.displayOn) {
        DisplayAds::Initialize(settings.application);
        bannerView =
            std::make_unique<BannerView>(ADMOB_BANNER_ID, AdSize::Banner, AdPosition::Bottom);
        bannerView->OnAdLoaded = [this] { HandleOnAdLoaded(); };
        interstitial = std::make_unique<InterstitialAd>(ADMOB_INTERSTITIAL_ID);
        interstitial->OnAdClosed = [this] { HandleOnAdClosed(); };
        // Not owned: this is the network's one shared instance. OnDestroy therefore clears its
        // handlers, while the banner and the interstitial are simply released.
        rewardBasedVideo = &RewardBasedVideoAd::Instance();
        rewardBasedVideo->OnAdLoaded = [this] { HandleRewardBasedVideoLoaded(); };
        rewardBasedVideo->OnAdFailedToLoad = [this](const std::string& m) {
            HandleRewardBasedVideoFailedToLoad(m);
        };
        rewardBasedVideo->OnAdOpening = [this] { HandleRewardBasedVideoOpened(); };
        rewardBasedVideo->OnAdStarted = [this] { HandleRewardBasedVideoStarted(); };
        rewardBasedVideo->OnAdRewarded = [this](const Reward& r) {
            HandleRewardBasedVideoRewarded(r);
        };
        rewardBasedVideo->OnAdClosed = [this] { HandleRewardBasedVideoClosed(); };
        rewardBasedVideo->OnAdLeavingApplication = [this] {
            HandleRewardBasedVideoLeftApplication();
        };
        // The requests come after the handlers are in place, so an event raised at once by a
        // request still finds its handler.
        RequestBanner();
        RequestInterstitial();
        RequestRewardBasedVideo();
    }
    if (settings.videoOn && !VideoAds::isInitialized()) VideoAds::Initialize(VIDRA_ID, false);
    // The message network is never asked for an ad; only its events are heard.
    MessageAds::SetEventHandler([this](const std::string& ev) { onVantorEventReceived(ev); });
}

void AdsManager::Update() {
    // The local networks deliver their events from the main thread, once a frame.
    if (primary()) pf::adsdk::LocalNetworks::Get().Update(pf::Time::time());
}

void AdsManager::OnDestroy() {
    // Without this test, a spare controller going away would cut the first one off from its
    // events.
    if (!primary()) return;
    // The networks must not call into a controller that is gone.
    if (rewardBasedVideo) rewardBasedVideo->Clear();
    pf::adsdk::MessageAds::SetEventHandler(nullptr);
    bannerView.reset();
    interstitial.reset();
}

pf::adsdk::AdRequest AdsManager::MakeRequest() const {
    return pf::adsdk::AdRequestBuilder().AddTestDevice(settings.testDevice).Build();
}
void AdsManager::RequestBanner() {
    if (bannerView) bannerView->LoadAd(MakeRequest());
}
void AdsManager::RequestInterstitial() {
    if (interstitial) interstitial->LoadAd(MakeRequest());
}
void AdsManager::RequestRewardBasedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->LoadAd(MakeRequest(), ADMOB_REWARDED_ID);
}

// ---- banner -----------------------------------------------------------------------------------
void AdsManager::ShowBanner() {
    if (bannerView) bannerView->Show();
    // Recorded even when there is no view or nothing has loaded yet: HandleOnAdLoaded reads the
    // flag to decide whether a banner arriving later may stay visible.
    isShowingBanner = true;
}
void AdsManager::HideBanner() {
    if (bannerView) bannerView->Hide();
    isShowingBanner = false;
}
// Only Start builds a banner view, so after this call ShowBanner changes the flag and nothing
// else.
void AdsManager::DestroyBanner() {
    if (bannerView) {
        bannerView->Hide();
        bannerView->Destroy();
        bannerView.reset();
    }
    isShowingBanner = false;
}
void AdsManager::HandleOnAdLoaded() {
    // A loaded banner shows itself; no screen asked for it.
    if (!isShowingBanner && bannerView) bannerView->Hide();
}

// ---- full-screen ads --------------------------------------------------------------------------
void AdsManager::ShowAdmobAd() {
    ShowFullScreen(First::Display);
}
void AdsManager::ShowVidraAd() {
    ShowFullScreen(First::Video);
}

// `first` names the network tried first; the other is the fallback when that one has nothing to
// show.
void AdsManager::ShowFullScreen(First first) {
    const double now = pf::Time::time();
    // With the last ad at 20 s, a request at 30 s is still dropped (30 - 20 <= 10) and one at 30.1
    // s goes through.
    if (now - delayTime <= ad_delay) return;
    // Nothing covers a level in play: dropped, and the window stays open for the next moment.
    if (mayCoverScreen && !mayCoverScreen()) return;
    // Past both tests the window restarts, whether or not either network then has an ad ready.
    delayTime = now;
    auto display = [this] {
        // False hands the turn to the other network.
        if (!interstitial || !interstitial->IsLoaded()) return false;
        interstitial->Show();
        return true;
    };
    auto video = [] {
        // A video already on screen counts as not ready, so a second one is not started over it.
        if (!pf::adsdk::VideoAds::IsReady() || pf::adsdk::VideoAds::isShowing()) return false;
        pf::adsdk::VideoAds::Show();
        return true;
    };
    if (first == First::Display) {
        if (!display()) video();
    } else if (!video()) {
        display();
    }
}

// The closed interstitial has been used up; loading the next one now gives a later ShowFullScreen
// something to show.
void AdsManager::HandleOnAdClosed() {
    RequestInterstitial();
}

// ---- rewarded video ---------------------------------------------------------------------------
void AdsManager::ShowAdRewardedVideo(std::function<void()> OnReward, std::function<void()> OnFailed,
                                     std::function<void()> OnSkiped) {
    // The outcome arrives through later events, so the callbacks are kept in members. They replace
    // those of the previous request.
    handleReward_Completed = std::move(OnReward);
    handleReward_Failed = std::move(OnFailed);
    handleReward_Skiped = std::move(OnSkiped);
    isShowingRewarded = false;
    // 0 stands for failed until an event says otherwise: started makes it 1 (skipped), rewarded
    // makes it 2 (completed). A video closed before it started therefore ends as failed.
    Reward_Result = 0;
    if (rewardBasedVideo && rewardBasedVideo->IsLoaded()) {
        isShowingRewarded = true;
        rewardBasedVideo->Show();
    } else if (pf::adsdk::VideoAds::IsReady(VidraRewardedZoneID)) {
        pf::adsdk::ShowOptions options;
        options.resultCallback = [this](pf::adsdk::ShowResult r) { VidraAdCallbackhandler(r); };
        // Marked first: a network that answers at once finds the video showing.
        isShowingRewarded = true;
        pf::adsdk::VideoAds::Show(VidraRewardedZoneID, options);
    } else {
        // Nothing is ready on either network: the caller hears it at once, and a video is
        // requested for the next try. Returning here leaves `delayTime` alone, since no ad was
        // shown.
        Call(handleReward_Failed);
        RequestRewardBasedVideo();
        return;
    }
    // A rewarded video also opens the window, so a menu's full-screen ad cannot follow within
    // `ad_delay` of its start.
    delayTime = pf::Time::time();
}

// More than a query: when neither network is ready it also requests a display video, so a later
// call may answer yes.
bool AdsManager::IsRewardedRady() {
    if (pf::adsdk::VideoAds::IsReady(VidraRewardedZoneID) ||
        (rewardBasedVideo && rewardBasedVideo->IsLoaded()))
        return true;
    RequestRewardBasedVideo();
    return false;
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    Log("HandleRewardBasedVideoLoaded event received.");
}
void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    Log("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}
void AdsManager::HandleRewardBasedVideoOpened() {
    Log("HandleRewardBasedVideoOpened event received");
}
void AdsManager::HandleRewardBasedVideoStarted() {
    Log("HandleRewardBasedVideoStarted event received");
    Reward_Result = 1;
}
void AdsManager::HandleRewardBasedVideoRewarded(const pf::adsdk::Reward& reward) {
    Reward_Result = 2;
    char amount[32];
    // %g drops trailing zeros: 10 is logged as "10" and 2.5 as "2.5".
    std::snprintf(amount, sizeof amount, "%g", reward.Amount);
    Log(std::string("HandleRewardBasedVideoRewarded event received for ") + amount + " " +
        reward.Type);
}
void AdsManager::HandleRewardBasedVideoClosed() {
    Log("HandleRewardBasedVideoClosed event received");
    StartRoutine(Finish());
}
void AdsManager::HandleRewardBasedVideoLeftApplication() {
    Log("HandleRewardBasedVideoLeftApplication event received");
}

// Ends a rewarded video, for the display network's close event and the message network's hidden
// event alike.
pf::Routine AdsManager::Finish() {
    // `Reward_Result` is read only after the wait, so a reward event that arrives up to half a
    // second after the close still counts.
    co_await pf::Wait(kFinishDelay);
    switch (Reward_Result) {
        case 0:
            Call(handleReward_Failed);
            break;
        case 1:
            Call(handleReward_Skiped);
            break;
        case 2:
            Call(handleReward_Completed);
            break;
        // -1 means no result is pending. A second close event whose routine resumes after the
        // reset below lands here and calls nothing.
        default:
            break;
    }
    Reward_Result = -1;
    isShowingRewarded = false;
    RequestRewardBasedVideo();
}

// The result comes whole from the network, so this neither waits nor goes through `Reward_Result`;
// it only resets the shared state at the end.
void AdsManager::VidraAdCallbackhandler(pf::adsdk::ShowResult result) {
    switch (result) {
        case pf::adsdk::ShowResult::Failed:
            Log("I swear this has never happened to me before");
            Call(handleReward_Failed);
            break;
        case pf::adsdk::ShowResult::Skipped:
            Log("Ad skipped. Son, I am dissapointed in you");
            Call(handleReward_Skiped);
            break;
        case pf::adsdk::ShowResult::Finished:
            Log("Ad Finished. Rewarding player...");
            Call(handleReward_Completed);
            break;
    }
    isShowingRewarded = false;
    Reward_Result = -1;
}

// Events are recognised by a word anywhere in their text. A reward word only marks the result; the
// callback runs once the hidden event starts Finish.
void AdsManager::onVantorEventReceived(const std::string& ev) {
    Log(ev);
    if (ev.find("DISPLAYEDREWARDED") != std::string::npos ||
        ev.find("REWARDAPPROVED") != std::string::npos)
        Reward_Result = 2;
    if (ev.find("HIDDENREWARDED") != std::string::npos) StartRoutine(Finish());
}

// ---- store pages ------------------------------------------------------------------------------
std::string AdsManager::DetailsPage(const std::string& application) const {
    return "https://" + settings.storeHost + "/store/apps/details?id=" + Encode(application);
}
// Developer names may hold spaces, which Encode turns into %20.
std::string AdsManager::DeveloperPage() const {
    return "https://" + settings.storeHost +
           "/store/apps/developer?id=" + Encode(settings.developer);
}

void AdsManager::Rate() {
    if (!settings.storeOn) {
        Log("the store pages are off (see the settings line above)");
        return;
    }
    // The game's own page once, when the configured one cannot be opened.
    if (!pf::OpenUrl(DetailsPage(settings.storeApplication)))
        pf::OpenUrl(DetailsPage(settings.ownPackage));
}

void AdsManager::More() {
    if (!settings.storeOn) {
        Log("the store pages are off (see the settings line above)");
        return;
    }
    pf::OpenUrl(DeveloperPage());
}

void AdsManager::OpenOtherGame(size_t index) {
    // The host belongs to the store group, so the other games need `storeOn` as well as an index
    // inside the list.
    if (!settings.storeOn || index >= settings.otherGames.size()) {
        Log("no store page for this game (see the settings lines above)");
        return;
    }
    pf::OpenUrl(DetailsPage(settings.otherGames[index].application));
}
