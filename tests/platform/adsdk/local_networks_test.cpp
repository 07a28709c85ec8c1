// The local networks on their own: the --ads grammar, a loaded banner showing itself, the
// rewarded countdown and the one ad on screen at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/adsdk/ad_networks.hpp"
#include "platform/adsdk/local_networks.hpp"

namespace {

using namespace pf::adsdk;

// Checks the local ad networks through their public calls: how a setup string is parsed, how loads
// end and what shows on screen. The parser test stands alone. The others share the LocalNetworks
// singleton: they put in a Setup with Reset, start loads or shows through the ad classes and,
// where a load or countdown has to get on, move a made-up clock with Run. Results come back
// through callbacks into local lists, or from what LocalNetworks says is on screen.
TEST(AdsSetup, ReadsEveryPartAndRefusesWhatItDoesNotKnow) {
    pf::adsdk::Setup s;
    std::string why;
    ASSERT_TRUE(ParseSetup("display=ready,video=none,rewarded=finish", &s, &why)) << why;
    EXPECT_EQ(s.display, Fill::Ready);
    EXPECT_EQ(s.video, Fill::None);
    EXPECT_EQ(s.rewarded, RewardedEnd::Finish);
    // The string has no net part, so online keeps the true it has by default.
    EXPECT_TRUE(s.online);
    ASSERT_TRUE(ParseSetup("net=offline,rewarded=skip", &s, &why)) << why;
    EXPECT_FALSE(s.online);
    EXPECT_EQ(s.rewarded, RewardedEnd::Skip);
    // Among the broken rules are a key without a value, an unknown value, an empty part between
    // commas, an unknown key and a value that merely starts like a known one (finished for
    // finish).
    for (const char* bad : {"", "display", "display=", "display=maybe", "video=ready,,net=online",
                            "colour=red", "rewarded=finished", "net=on"}) {
        pf::adsdk::Setup keep;
        EXPECT_FALSE(ParseSetup(bad, &keep, &why)) << bad;
        EXPECT_FALSE(why.empty()) << bad;
    }
}

struct Networks : ::testing::Test {
    double now = 0;
    void Reset(pf::adsdk::Setup s) {
        now = 0;
        LocalNetworks::Get().Update(0);
        LocalNetworks::Get().Reset(s);
    }
    // Steps by sixtieths of a second, as frames would. The margin of 1e-9 absorbs the rounding of
    // the repeated sum: Run(0.1) is six steps, and without the margin a sum just under 0.1 could
    // bring a seventh.
    void Run(double seconds) {
        const double end = now + seconds;
        while (now < end - 1e-9) {
            now += 1.0 / 60.0;
            LocalNetworks::Get().Update(now);
        }
    }
    // The networks outlive the test, so the default setup goes back in for whichever test comes
    // next.
    void TearDown() override { LocalNetworks::Get().Reset(pf::adsdk::Setup()); }
};

TEST_F(Networks, ALoadedBannerShowsItselfUnlessHiddenWhenLoaded) {
    Reset(pf::adsdk::Setup());
    DisplayAds::Initialize("1~0000000001");
    BannerView banner("1/0000000001", AdSize::Banner, AdPosition::Bottom);
    int loaded = 0;
    banner.OnAdLoaded = [&] { ++loaded; };
    banner.LoadAd(AdRequest());
    Run(0.1);
    EXPECT_FALSE(LocalNetworks::Get().bannerVisible());  // still loading
    Run(1);
    EXPECT_EQ(loaded, 1);
    EXPECT_TRUE(LocalNetworks::Get().bannerVisible());
}

TEST_F(Networks, NoFillAndOfflineLoadsFailWithTheirMessage) {
    struct Case {
        Fill display;
        bool online;
        const char* message;
    };
    for (const Case& c : {Case{Fill::None, true, LocalNetworks::kNoFill},
                          Case{Fill::Ready, false, LocalNetworks::kNoConnection}}) {
        pf::adsdk::Setup s;
        s.display = c.display;
        s.online = c.online;
        Reset(s);
        DisplayAds::Initialize("1~0000000001");
        std::vector<std::string> failures;
        // Set anew in each pass, before the load, because it refers to that pass's own failures
        // list.
        RewardBasedVideoAd::Instance().OnAdFailedToLoad = [&](const std::string& m) {
            failures.push_back(m);
        };
        RewardBasedVideoAd::Instance().LoadAd(AdRequest(), "1/0000000001");
        Run(1);
        // Comparing the whole list also proves that the failure is reported just once.
        EXPECT_EQ(failures, std::vector<std::string>{c.message});
        EXPECT_FALSE(RewardBasedVideoAd::Instance().IsLoaded());
    }
}

TEST_F(Networks, RewardedCountsDownThenRewardsOnce) {
    Reset(pf::adsdk::Setup());
    DisplayAds::Initialize("1~0000000001");
    RewardBasedVideoAd& rv = RewardBasedVideoAd::Instance();
    std::vector<std::string> events;
    rv.OnAdOpening = [&] { events.push_back("opening"); };
    rv.OnAdStarted = [&] { events.push_back("started"); };
    rv.OnAdRewarded = [&](const Reward& r) { events.push_back("rewarded " + r.Type); };
    rv.OnAdClosed = [&] { events.push_back("closed"); };
    rv.LoadAd(AdRequest(), "1/0000000001");
    Run(1);
    rv.Show();
    EXPECT_EQ(LocalNetworks::Get().shown().kind, AdKind::DisplayRewarded);
    EXPECT_FALSE(VideoAds::IsReady());  // one ad on screen at a time
    // About 2 s are left after 3 s on screen, so the countdown is about 5 s long and the second
    // Run(3) takes it past its end.
    Run(3);
    EXPECT_GT(LocalNetworks::Get().shown().countdown, 1.5);
    EXPECT_LT(LocalNetworks::Get().shown().countdown, 2.5);
    Run(3);
    EXPECT_TRUE(LocalNetworks::Get().shown().rewarded);
    EXPECT_TRUE(LocalNetworks::Get().CloseShown());
    EXPECT_FALSE(LocalNetworks::Get().CloseShown());  // nothing left to close
    // The refused second CloseShown must not add another "closed", nor the finished countdown a
    // second reward.
    EXPECT_EQ(events, (std::vector<std::string>{"opening", "started", "rewarded gems", "closed"}));
}

TEST_F(Networks, VideoShowWithoutAnAdReportsFailedAtOnce) {
    pf::adsdk::Setup s;
    s.video = Fill::None;
    Reset(s);
    VideoAds::Initialize("1234567", false);
    std::vector<ShowResult> results;
    ShowOptions o;
    o.resultCallback = [&](ShowResult r) { results.push_back(r); };
    // No Run follows, so the callback has to be called inside Show itself.
    VideoAds::Show("rewardedVideo", o);
    EXPECT_EQ(results, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(LocalNetworks::Get().shown().kind, AdKind::None);
}

}  // namespace
