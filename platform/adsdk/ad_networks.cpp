// The networks' published calls, answered by the local networks.
#include "platform/adsdk/ad_networks.hpp"

#include <utility>

#include "platform/adsdk/local_networks.hpp"

namespace pf::adsdk {

namespace {
// The state of the ads lives in this one object, not in the ad classes. Destroy an old banner or
// interstitial before making its successor, as a later Destroy of the old one would clear the new
// one's state.
LocalNetworks& Net() {
    return LocalNetworks::Get();
}
// Keeps only the last test device of the request, and clears the stored one when the request has
// none.
void Counted(const AdRequest& request) {
    ++Net().displayRequests;
    Net().lastTestDevice = request.testDevices.empty() ? "" : request.testDevices.back();
}
}  // namespace

// ---- display network --------------------------------------------------------------------------
void DisplayAds::Initialize(const std::string& appId) {
    Net().displayInitialized = true;
    Net().displayAppId = appId;
}
bool DisplayAds::initialized() {
    return Net().displayInitialized;
}

BannerView::BannerView(std::string unitId, AdSize, AdPosition position)
    : unit_(std::move(unitId)), position_(position) {
    Net().bannerExists_ = true;
    Net().bannerLoaded_ = Net().bannerVisible_ = false;
    // The handler holds this object's address, so it must be cleared before the object dies.
    // OnAdLoaded is looked up when the event comes, so it can be set after construction.
    Net().bannerLoadedHandler = [this] {
        if (OnAdLoaded) OnAdLoaded();
    };
}
BannerView::~BannerView() {
    Destroy();
}
void BannerView::LoadAd(const AdRequest& request) {
    Counted(request);
    Net().StartLoad(&Net().bannerLoad);
}
void BannerView::Show() {
    Net().bannerVisible_ = true;
}
void BannerView::Hide() {
    Net().bannerVisible_ = false;
}
void BannerView::Destroy() {
    // The handler doubles as the sign that a banner is alive: the destructor running after an
    // explicit Destroy returns here.
    if (!Net().bannerLoadedHandler) return;
    Net().bannerExists_ = Net().bannerLoaded_ = Net().bannerVisible_ = false;
    Net().bannerLoad.active = false;
    Net().bannerLoadedHandler = nullptr;
}

InterstitialAd::InterstitialAd(std::string unitId) : unit_(std::move(unitId)) {
    Net().interstitialExists = true;
    Net().interstitialLoaded = false;
    Net().interstitialClosedHandler = [this] {
        if (OnAdClosed) OnAdClosed();
    };
}
InterstitialAd::~InterstitialAd() {
    Destroy();
}
void InterstitialAd::LoadAd(const AdRequest& request) {
    Counted(request);
    Net().StartLoad(&Net().interstitialLoad);
}
bool InterstitialAd::IsLoaded() const {
    return Net().interstitialExists && Net().interstitialLoaded;
}
void InterstitialAd::Show() {
    // Does nothing, without any notice to the caller, when no ad is loaded or another ad is on
    // screen.
    if (IsLoaded() && Net().shown().kind == AdKind::None) Net().Show(AdKind::Interstitial);
}
void InterstitialAd::Destroy() {
    // As with the banner, a second call ends here. The rest also marks a load under way as
    // inactive.
    if (!Net().interstitialClosedHandler) return;
    Net().interstitialExists = Net().interstitialLoaded = false;
    Net().interstitialLoad.active = false;
    Net().interstitialClosedHandler = nullptr;
}

RewardBasedVideoAd& RewardBasedVideoAd::Instance() {
    static RewardBasedVideoAd v;
    return v;
}
void RewardBasedVideoAd::LoadAd(const AdRequest& request, const std::string&) {
    Counted(request);
    // A video already loaded is kept and no new load starts, though the request has been counted
    // by then.
    if (!Net().rewardedLoaded) Net().StartLoad(&Net().rewardedLoad);
}
bool RewardBasedVideoAd::IsLoaded() const {
    return Net().rewardedLoaded;
}
void RewardBasedVideoAd::Show() {
    if (IsLoaded() && Net().shown().kind == AdKind::None) Net().Show(AdKind::DisplayRewarded);
}
// Assigning a fresh object empties all the callbacks together, including any added to the class
// later. Whether a video is loaded is held in the shared state and does not change.
void RewardBasedVideoAd::Clear() {
    *this = RewardBasedVideoAd();
}

// ---- video network ----------------------------------------------------------------------------
bool VideoAds::isInitialized() {
    return Net().videoInitialized;
}
void VideoAds::Initialize(const std::string& gameId, bool) {
    Net().videoInitialized = true;
    Net().videoGameId = gameId;
}
bool VideoAds::IsReady(const std::string&) {
    // An ad of either network on screen makes this false, since both share one shown slot. The
    // placement name plays no part.
    return Net().FillsVideo() && Net().shown().kind == AdKind::None;
}
bool VideoAds::isShowing() {
    // Only the video network's own kinds count; an interstitial on screen gives false.
    const AdKind k = Net().shown().kind;
    return k == AdKind::Video || k == AdKind::VideoRewarded;
}
void VideoAds::Show(const std::string& placement, const ShowOptions& options) {
    if (!IsReady(placement)) {
        // Failure is reported inside this call, before Show returns, so the callback must be ready
        // to run at once.
        if (options.resultCallback) options.resultCallback(ShowResult::Failed);
        return;
    }
    // The callback is stored before the ad is shown, so it is in place for whatever ends the
    // video. An empty placement shows the plain video; any other name shows the rewarded one.
    Net().videoResult = options.resultCallback;
    Net().Show(placement.empty() ? AdKind::Video : AdKind::VideoRewarded);
}

// ---- message network --------------------------------------------------------------------------
void MessageAds::SetEventHandler(std::function<void(const std::string&)> handler) {
    // There is one handler: setting another replaces it, and an empty function removes it.
    Net().messageHandler = std::move(handler);
}

}  // namespace pf::adsdk
