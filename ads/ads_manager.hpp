#pragma once
// `AdsManager`: one for the whole run. Starts the ad networks, keeps a banner, an interstitial
// and a rewarded video loaded, shows a full-screen ad when a menu asks (never twice within
// `ad_delay`), runs the rewarded video with its three callbacks, and opens the store pages.
#include <functional>
#include <memory>
#include <string>

#include "ads/ads_settings.hpp"
#include "platform/adsdk/ad_networks.hpp"
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/routine.hpp"

class AdsManager : public pf::Component {
  public:
    static pf::Ref<AdsManager> Instance;
    static constexpr float ad_delay = 10;
    // The finishing routine waits this long after a rewarded video closed.
    static constexpr double kFinishDelay = 0.5;

    std::string ADMOB_BANNER_ID, ADMOB_INTERSTITIAL_ID, ADMOB_REWARDED_ID;
    std::string VIDRA_ID;
    std::string VidraRewardedZoneID = "rewardedVideo";
    std::function<void()> handleReward_Completed, handleReward_Failed, handleReward_Skiped;
    double delayTime = 0;
    std::unique_ptr<pf::adsdk::BannerView> bannerView;
    std::unique_ptr<pf::adsdk::InterstitialAd> interstitial;
    pf::adsdk::RewardBasedVideoAd* rewardBasedVideo = nullptr;
    bool isShowingBanner = false;
    bool isShowingRewarded = false;
    int Reward_Result = -1;

    // Used only when starting, and by the store pages; set from the settings file.
    AdsSettings settings;
    // False while a full-screen ad would cover a level in play (set by the content); such a
    // request is dropped without starting the 10 s window.
    static std::function<bool()> mayCoverScreen;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowAdmobAd();
    void ShowVidraAd();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowAdRewardedVideo(std::function<void()> OnReward, std::function<void()> OnFailed,
                             std::function<void()> OnSkiped);
    bool IsRewardedRady();
    void Rate();
    void More();
    // A button of the wheel: the store page of the other game `index` (0 or 1).
    void OpenOtherGame(size_t index);

    // ---- the networks' events
    void HandleOnAdLoaded();
    void HandleOnAdClosed();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoRewarded(const pf::adsdk::Reward& reward);
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoLeftApplication();
    void VidraAdCallbackhandler(pf::adsdk::ShowResult result);
    void onVantorEventReceived(const std::string& ev);

    // The store's pages, as opened.
    std::string DetailsPage(const std::string& application) const;
    std::string DeveloperPage() const;

  private:
    enum class First { Display, Video };
    void ShowFullScreen(First first);
    pf::adsdk::AdRequest MakeRequest() const;
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    pf::Routine Finish();
    bool primary() const { return Instance.get() == this; }
};
