#pragma once
// The networks behind ad_networks.hpp, running on this machine: they "load" our own cards after
// a short delay, show one at a time, count a rewarded video down and report how it ended. What
// each network has ready and how a rewarded video ends without a player are set by a Setup
// (the sim's --ads option); drawing the cards is the game content's job, from what Shown() says.
#include <functional>
#include <string>

#include "platform/adsdk/ad_networks.hpp"

namespace pf::adsdk {

enum class Fill { Ready, None };
// How a rewarded video ends by itself: `Wait` leaves it to the player's close/skip button.
enum class RewardedEnd { Wait, Finish, Skip, Fail };

struct Setup {
    Fill display = Fill::Ready;
    Fill video = Fill::Ready;
    RewardedEnd rewarded = RewardedEnd::Wait;
    bool online = true;
};

// "display=ready,video=none,rewarded=finish,net=offline": any of the keys, in any order.
// Returns false with a message naming the bad part.
bool ParseSetup(const std::string& text, Setup* out, std::string* error);

enum class AdKind {
    None,
    Interstitial,     // display network, full-screen card
    Video,            // video network, default placement
    DisplayRewarded,  // display network's rewarded video
    VideoRewarded,    // video network's rewarded placement
};
const char* AdKindName(AdKind kind);
// What a full-screen card shows.
enum class CardKind { Tip, LevelPreview };

struct ShownAd {
    AdKind kind = AdKind::None;
    CardKind card = CardKind::Tip;
    int serial = 0;         // counts every ad shown, so a card can pick its tip
    double shownAt = 0;     // local-network time
    double countdown = 0;   // rewarded: seconds left before the reward; 0 once it is earned
    bool rewarded = false;  // the countdown ran out
    bool started = false;   // the video began playing
};

class LocalNetworks {
  public:
    static constexpr double kLoadSeconds = 0.5;
    static constexpr double kRewardedSeconds = 5.0;
    static constexpr double kAutoSkipSeconds = 2.0;   // rewarded=skip: the player gives up here
    static constexpr double kAutoCloseSeconds = 0.5;  // rewarded=finish: closed this long after
    static constexpr int kRewardAmount = 1;
    static constexpr const char* kRewardType = "gems";
    static constexpr const char* kNoFill = "no ad to show";
    static constexpr const char* kNoConnection = "no connection";

    static LocalNetworks& Get();

    // Forgets every ad, subscription and initialisation, and takes the new setup.
    void Reset(const Setup& setup);
    const Setup& setup() const { return setup_; }

    // Advances the networks to `now` (seconds of the clock they were reset with) and delivers
    // what became due: loads, the start of a video, its reward, a self-ending video.
    void Update(double now);
    double now() const { return now_; }

    // ---- what is on screen, for the content's cards and the sim
    bool bannerVisible() const { return bannerExists_ && bannerLoaded_ && bannerVisible_; }
    const ShownAd& shown() const { return shown_; }
    // Full-screen ads and videos shown since the last reset.
    int shownTotal() const { return serial_; }
    bool online() const { return setup_.online; }
    // The close (or skip) button of the ad on screen; false with nothing shown.
    bool CloseShown();
    // A message-network event from the local source (the sim's ad-event).
    void DeliverMessage(const std::string& ev);

    // ---- the networks' side (ad_networks.cpp files)
    struct Pending {
        bool active = false;
        double at = 0;
    };
    bool displayInitialized = false;
    std::string displayAppId;
    bool bannerExists_ = false, bannerLoaded_ = false, bannerVisible_ = false;
    Pending bannerLoad, interstitialLoad, rewardedLoad;
    bool interstitialExists = false, interstitialLoaded = false;
    bool rewardedLoaded = false;
    std::function<void()> bannerLoadedHandler;
    std::function<void()> interstitialClosedHandler;

    bool videoInitialized = false;
    std::string videoGameId;
    std::function<void(ShowResult)> videoResult;
    std::function<void(const std::string&)> messageHandler;
    // Requests seen, for tests: every one carries the test devices it was built with.
    int displayRequests = 0;
    std::string lastTestDevice;

    void StartLoad(Pending* p);
    bool FillsDisplay() const {
        return displayInitialized && setup_.display == Fill::Ready && online();
    }
    bool FillsVideo() const { return videoInitialized && setup_.video == Fill::Ready && online(); }
    void Show(AdKind kind);

  private:
    void EndShown(bool byPlayer);
    void Due(Pending* p, const std::function<void()>& fn);

    Setup setup_;
    double now_ = 0;
    ShownAd shown_;
    int serial_ = 0;
};

}  // namespace pf::adsdk
