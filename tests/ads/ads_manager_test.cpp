// The ads controller driven through the local networks, frame by frame, as the game runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_manager.hpp"
#include "platform/adsdk/local_networks.hpp"
#include "platform/app/open_url.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"
#include "tests/platform/log_capture.hpp"

namespace {

using pf::adsdk::AdKind;
using pf::adsdk::Fill;
using pf::adsdk::LocalNetworks;
using pf::adsdk::RewardedEnd;

// One tick at 60 frames a second, the rate `Run` uses to turn seconds into ticks.
constexpr double kFrame = 1.0 / 60.0;

// A complete set with all three switches on. Tests take a copy and change one thing, so a
// different outcome comes from that change.
AdsSettings GoodSettings() {
    AdsSettings s;
    s.displayOn = s.videoOn = s.storeOn = true;
    s.application = "5176092381040283~3746291058";
    s.banner = "5176092381040283/6300978111";
    s.interstitial = "5176092381040283/1033173712";
    s.rewarded = "5176092381040283/5224354917";
    s.testDevice = "3FF9B04B737F1E24BEEEA578E106B8AF";
    s.videoGameId = "3417625";
    s.storeHost = "play.example.com";
    s.storeApplication = "com.example.rated";
    s.ownPackage = "com.example.own";
    s.developer = "Example Games";
    s.otherGames = {{"One", "com.example.one"}, {"Two", "com.example.two"}};
    return s;
}

// Holds the controller under test. A test calls Start to build the scene, moves game time with Run
// and reads the result from the local networks.
struct Ads : ::testing::Test {
    AdsManager* ads = nullptr;

    // The order matters: the networks are reset first, and the settings and ids are in place
    // before the first tick, when the controller starts and sends its requests.
    void Start(Fill display, Fill video, RewardedEnd end = RewardedEnd::Wait,
               AdsSettings settings = GoodSettings()) {
        pf::adsdk::Setup setup;
        setup.display = display;
        setup.video = video;
        setup.rewarded = end;
        LocalNetworks::Get().Reset(setup);
        pf::SceneObject* o = pf::CreateObject("AdsManager");
        ads = o->AddComponent<AdsManager>();
        ads->settings = settings;
        ads->ADMOB_BANNER_ID = settings.banner;
        ads->ADMOB_INTERSTITIAL_ID = settings.interstitial;
        ads->ADMOB_REWARDED_ID = settings.rewarded;
        ads->VIDRA_ID = settings.videoGameId;
        Run(1.0);  // started, and everything requested has loaded
    }
    void Run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame: Run(0.3) becomes int(18.5), which is 18
        // ticks, even if the product lands slightly below 18.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i)
            pf::Engine::Get().Tick(kFrame);
    }
    // Past the start: the 10 s window is measured from game time 0.
    void PastFirstWindow() { Run(AdsManager::ad_delay + 0.5); }
    AdKind Shown() const { return LocalNetworks::Get().shown().kind; }
    // `mayCoverScreen` is static and the URL opener is set globally, and tests give them lambdas
    // that refer to their own locals. Both are cleared here so that no later test calls into a
    // finished one.
    void TearDown() override {
        AdsManager::mayCoverScreen = nullptr;
        pf::SetUrlOpenerForTests({});
        pf::Engine::Reset();
    }
};

// The first ad shows at about 11.5 s of game time, the refused request comes at 16.5 s and the
// last one at 22.5 s. Had the refused request moved `delayTime` to 16.5, the last would be only 6
// s into a window and would be refused as well.
TEST_F(Ads, AtMostOneFullScreenAdWithinTenSeconds) {
    Start(Fill::Ready, Fill::Ready);
    PastFirstWindow();
    ads->ShowAdmobAd();  // first Play: shown
    ASSERT_EQ(Shown(), AdKind::Interstitial);
    const double shownAt = ads->delayTime;
    LocalNetworks::Get().CloseShown();
    Run(5);
    ads->ShowAdmobAd();  // 5 s later: nothing, the window stays where it was
    EXPECT_EQ(Shown(), AdKind::None);
    EXPECT_DOUBLE_EQ(ads->delayTime, shownAt);
    Run(6);  // 11 s after the shown one
    ads->ShowAdmobAd();
    EXPECT_EQ(Shown(), AdKind::Interstitial);  // the closed one was replaced by a new load
}

// The request itself starts the window, not a successful show. No frame runs between the call and
// the check, so the stamp must equal the current game time.
TEST_F(Ads, AFullScreenRequestWithNothingReadyStillStartsTheWindow) {
    Start(Fill::None, Fill::None);
    PastFirstWindow();
    ads->ShowAdmobAd();
    EXPECT_EQ(Shown(), AdKind::None);
    EXPECT_NEAR(ads->delayTime, pf::Time::time(), 1e-9);
}

TEST_F(Ads, WhichNetworkShowsFirst) {
    struct Case {
        Fill display, video;
        bool videoFirst;
        AdKind want;
    };
    // The two rows with both networks ready prove the order of preference; the two with a single
    // network ready prove the fallback in each direction.
    const Case cases[] = {
        {Fill::None, Fill::Ready, false, AdKind::Video},          // ShowAdmobAd falls back to video
        {Fill::Ready, Fill::Ready, false, AdKind::Interstitial},  // ShowAdmobAd: display first
        {Fill::Ready, Fill::Ready, true, AdKind::Video},          // ShowVidraAd: video first
        {Fill::Ready, Fill::None, true, AdKind::Interstitial},    // ShowVidraAd falls back
    };
    for (const Case& c : cases) {
        Start(c.display, c.video);
        PastFirstWindow();
        if (c.videoFirst)
            ads->ShowVidraAd();
        else
            ads->ShowAdmobAd();
        EXPECT_EQ(Shown(), c.want) << "display " << (c.display == Fill::Ready) << " video "
                                   << (c.video == Fill::Ready) << " videoFirst " << c.videoFirst;
        // A fresh engine for the next row: with the old controller still alive,
        // `AdsManager::Instance` would go on pointing at it.
        pf::Engine::Reset();
    }
}

// Unlike a request that finds nothing ready, one refused by `mayCoverScreen` must leave the window
// alone. The second request follows in the same frame, so it could not show if the first had
// started a window.
TEST_F(Ads, NothingCoversAScreenThatSaysNoAndTheWindowStaysOpen) {
    Start(Fill::Ready, Fill::Ready);
    PastFirstWindow();
    bool inPlay = true;
    // Captures `inPlay` by reference, so changing the variable below changes the answer without
    // installing a new function.
    AdsManager::mayCoverScreen = [&] { return !inPlay; };
    ads->ShowAdmobAd();
    EXPECT_EQ(Shown(), AdKind::None);
    inPlay = false;
    ads->ShowAdmobAd();  // the next moment out of play may show one
    EXPECT_EQ(Shown(), AdKind::Interstitial);
}

TEST_F(Ads, ABannerThatLoadsUnwantedStaysHidden) {
    Start(Fill::Ready, Fill::None);
    EXPECT_FALSE(LocalNetworks::Get().bannerVisible());  // loaded while nobody wanted it
    ads->ShowBanner();
    EXPECT_TRUE(LocalNetworks::Get().bannerVisible());
    ads->HideBanner();
    EXPECT_FALSE(LocalNetworks::Get().bannerVisible());
    EXPECT_FALSE(ads->isShowingBanner);
}

// Built by hand because Start runs a whole second, by which time the banner would have loaded.
// Here a single tick sends the request, and ShowBanner comes while it is still pending.
TEST_F(Ads, ABannerWantedBeforeItLoadsShowsOnceLoaded) {
    pf::adsdk::Setup setup;
    LocalNetworks::Get().Reset(setup);
    ads = pf::CreateObject("AdsManager")->AddComponent<AdsManager>();
    ads->settings = GoodSettings();
    pf::Engine::Get().Tick(kFrame);  // started: the banner is on its way
    ads->ShowBanner();
    Run(1);
    EXPECT_TRUE(LocalNetworks::Get().bannerVisible());
    ads->DestroyBanner();
    EXPECT_FALSE(LocalNetworks::Get().bannerVisible());
    ads->ShowBanner();  // no banner any more: only the wish is kept
    EXPECT_FALSE(LocalNetworks::Get().bannerVisible());
}

// Counts instead of flags, so a callback that runs twice is noticed. `rewardAt` stays at -1 until
// a reward arrives.
struct Outcome {
    int reward = 0, failed = 0, skipped = 0;
    double rewardAt = -1;
};

// The callbacks go in the order reward, failure, skip. They may run many frames later and write
// through `o`, so the Outcome must outlive the frames that the test runs.
void ShowRewarded(AdsManager* ads, Outcome* o) {
    ads->ShowAdRewardedVideo(
        [o] {
            ++o->reward;
            o->rewardAt = pf::Time::time();
        },
        [o] { ++o->failed; }, [o] { ++o->skipped; });
}

// Follows `Reward_Result` through a skipped ad: 1 once the ad has started, and back to -1 when it
// is over. A close while the value is still 1 counts as a skip.
TEST_F(Ads, DisplayRewardedClosedBeforeTheRewardIsSkipped) {
    Start(Fill::Ready, Fill::None);
    Outcome o;
    ShowRewarded(ads, &o);
    ASSERT_EQ(Shown(), AdKind::DisplayRewarded);
    Run(2);  // started, not rewarded
    EXPECT_EQ(ads->Reward_Result, 1);
    LocalNetworks::Get().CloseShown();
    Run(1);
    EXPECT_EQ(o.skipped, 1);
    // The counts never go down, so a sum of zero proves that neither callback ran.
    EXPECT_EQ(o.reward + o.failed, 0);
    EXPECT_EQ(ads->Reward_Result, -1);
    EXPECT_FALSE(ads->isShowingRewarded);
}

// Here `Reward_Result` has reached 2 before the close, so the same close leads to a reward. The
// reward is held back by `kFinishDelay` instead of being given inside the close event.
TEST_F(Ads, DisplayRewardedClosedAfterTheRewardRewardsHalfASecondLater) {
    Start(Fill::Ready, Fill::None);
    pf::test::LogCapture log;
    Outcome o;
    ShowRewarded(ads, &o);
    Run(LocalNetworks::kRewardedSeconds + 0.5);
    EXPECT_EQ(ads->Reward_Result, 2);
    EXPECT_TRUE(log.Has("ads: HandleRewardBasedVideoRewarded event received for 1 gems"));
    const double closedAt = pf::Time::time();
    LocalNetworks::Get().CloseShown();
    Run(0.3);
    EXPECT_EQ(o.reward, 0);  // not before the half second
    // Brings the total to 0.8 s after the close, so the two checks sit on either side of the
    // half-second delay.
    Run(0.5);
    EXPECT_EQ(o.reward, 1);
    EXPECT_EQ(o.skipped + o.failed, 0);
    // The delay can only end on a frame, hence the tolerance of two frames, about 0.033 s.
    EXPECT_NEAR(o.rewardAt - closedAt, AdsManager::kFinishDelay, 2 * kFrame);
    EXPECT_TRUE(log.Has("ads: HandleRewardBasedVideoClosed event received"));
}

// The ad is loaded and accepted, and fails only when it should start, so the failure arrives
// through the network's events and not from the request itself.
TEST_F(Ads, DisplayRewardedThatNeverStartsFails) {
    Start(Fill::Ready, Fill::None, RewardedEnd::Fail);
    Outcome o;
    ShowRewarded(ads, &o);
    Run(1);
    EXPECT_EQ(o.failed, 1);
    EXPECT_EQ(o.reward + o.skipped, 0);
}

// With no ad to show, the failure callback runs inside the call. `delayTime` stays put, whereas a
// full-screen request with nothing ready does move it.
TEST_F(Ads, ARewardedRequestWithNothingReadyFailsAtOnce) {
    Start(Fill::None, Fill::None);
    Outcome o;
    const double before = ads->delayTime;
    ShowRewarded(ads, &o);
    EXPECT_EQ(o.failed, 1);  // synchronously, before any frame
    EXPECT_EQ(Shown(), AdKind::None);
    EXPECT_DOUBLE_EQ(ads->delayTime, before);
    EXPECT_FALSE(ads->IsRewardedRady());
}

TEST_F(Ads, VideoNetworkRewardedReportsHowItEnded) {
    struct Case {
        RewardedEnd end;
        double closeAfter;  // < 0: it ends by itself
        const char* line;
        int reward, skipped, failed;
    };
    // The two Wait rows differ only in when the ad is closed: after 7 s it counts as finished,
    // after 2 s as skipped. The other rows let the ad end by itself, once for each way of ending.
    const Case cases[] = {
        {RewardedEnd::Wait, 7, "ads: Ad Finished. Rewarding player...", 1, 0, 0},
        {RewardedEnd::Wait, 2, "ads: Ad skipped. Son, I am dissapointed in you", 0, 1, 0},
        {RewardedEnd::Fail, -1, "ads: I swear this has never happened to me before", 0, 0, 1},
        {RewardedEnd::Finish, -1, "ads: Ad Finished. Rewarding player...", 1, 0, 0},
        {RewardedEnd::Skip, -1, "ads: Ad skipped. Son, I am dissapointed in you", 0, 1, 0},
    };
    for (const Case& c : cases) {
        Start(Fill::None, Fill::Ready, c.end);
        ASSERT_TRUE(ads->IsRewardedRady());
        // Created anew for each row, because rows share log lines and one captured earlier would
        // satisfy a later check.
        pf::test::LogCapture log;
        Outcome o;
        ShowRewarded(ads, &o);
        EXPECT_EQ(Shown(), AdKind::VideoRewarded);
        EXPECT_TRUE(ads->isShowingRewarded);
        if (c.closeAfter >= 0) {
            Run(c.closeAfter);
            LocalNetworks::Get().CloseShown();
        }
        // Long enough for an ad that ends by itself, and for the delayed callback after a close.
        Run(8);
        EXPECT_TRUE(log.Has(c.line)) << c.line;
        EXPECT_EQ(o.reward, c.reward) << c.line;
        EXPECT_EQ(o.skipped, c.skipped) << c.line;
        EXPECT_EQ(o.failed, c.failed) << c.line;
        EXPECT_FALSE(ads->isShowingRewarded);
        EXPECT_EQ(ads->Reward_Result, -1);
        pf::Engine::Reset();
    }
}

// This network shows no ad of its own here, so the handlers and the started state, 1, are set by
// hand and the messages do the rest. REWARDAPPROVED is recognised with other text in front of it
// and raises the state to 2; HIDDENREWARDED then finishes it as a reward.
TEST_F(Ads, MessageNetworkEventsRewardAndFinish) {
    Start(Fill::None, Fill::None);
    Outcome o;
    ads->handleReward_Completed = [&] { ++o.reward; };
    ads->handleReward_Skiped = [&] { ++o.skipped; };
    ads->Reward_Result = 1;
    pf::test::LogCapture log;
    LocalNetworks::Get().DeliverMessage("VIDEOBEGAN");
    EXPECT_EQ(ads->Reward_Result, 1);
    LocalNetworks::Get().DeliverMessage("ev REWARDAPPROVED");
    EXPECT_EQ(ads->Reward_Result, 2);
    LocalNetworks::Get().DeliverMessage("HIDDENREWARDED");
    // Just past the half second for which a finished ad holds back its callback.
    Run(0.6);
    EXPECT_EQ(o.reward, 1);
    EXPECT_EQ(o.skipped, 0);
    EXPECT_TRUE(log.Has("ads: VIDEOBEGAN"));
}

TEST_F(Ads, StorePagesAreHttpsPagesFromTheSettingsWithOneFallback) {
    Start(Fill::None, Fill::None);
    std::vector<std::string> opened;
    bool works = true;
    // Records the address before reporting success or failure, so failed attempts appear in the
    // list too.
    pf::SetUrlOpenerForTests([&](const std::string& url) {
        opened.push_back(url);
        return works;
    });
    ads->Rate();
    ads->More();
    ads->OpenOtherGame(1);
    // Three calls give exactly three pages, so a page that opens triggers no fallback. The space
    // in the developer name must be encoded as %20, and index 1 picks the second of the other
    // games.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.example.com/store/apps/details?id=com.example.rated",
                          "https://play.example.com/store/apps/developer?id=Example%20Games",
                          "https://play.example.com/store/apps/details?id=com.example.two"}));
    opened.clear();
    works = false;
    ads->Rate();  // the configured page fails: the game's own page, once
    // The fallback fails as well and the list still ends after two entries, so there is no further
    // retry.
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.example.com/store/apps/details?id=com.example.rated",
                          "https://play.example.com/store/apps/details?id=com.example.own"}));
}

// The display network has ads ready, so the switch is what keeps them away. Video has none, so its
// fallback cannot hide a display ad that wrongly showed.
TEST_F(Ads, ANetworkOffInTheSettingsShowsNothingAndNeverCrashes) {
    AdsSettings s = GoodSettings();
    s.displayOn = false;
    Start(Fill::Ready, Fill::None, RewardedEnd::Wait, s);
    EXPECT_FALSE(LocalNetworks::Get().displayInitialized);
    PastFirstWindow();
    ads->ShowAdmobAd();
    ads->ShowBanner();
    EXPECT_EQ(Shown(), AdKind::None);
    EXPECT_FALSE(LocalNetworks::Get().bannerVisible());
    Outcome o;
    ShowRewarded(ads, &o);
    EXPECT_EQ(o.failed, 1);
}

TEST_F(Ads, EveryDisplayRequestCarriesTheTestDevice) {
    Start(Fill::Ready, Fill::None);
    // These are sent at the start, before any Show call.
    EXPECT_EQ(LocalNetworks::Get().displayRequests, 3);  // banner, interstitial, rewarded
    EXPECT_EQ(LocalNetworks::Get().lastTestDevice, GoodSettings().testDevice);
}

// No frame runs between adding the second controller and the check, so `Instance` must already be
// right at that point.
TEST_F(Ads, ASecondControllerLeavesTheFirstInCharge) {
    Start(Fill::None, Fill::None);
    AdsManager* second = pf::CreateObject("AdsManager")->AddComponent<AdsManager>();
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_NE(second, ads);
}

}  // namespace
