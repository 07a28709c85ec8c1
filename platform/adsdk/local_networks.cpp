/*
 * Simulates the ad networks in process, with time moving only when Update is called. ParseSetup
 * turns the option text into a Setup; Reset installs it, and it then decides which loads fill and
 * how a rewarded video ends. StartLoad arms a timer, Update fires it through Due, Show puts one ad
 * in shown_, and EndShown takes it down for both the close button and a self-ending video.
 * Handlers run synchronously inside these calls, after the state they report has been stored.
 */
#include "platform/adsdk/local_networks.hpp"

#include <utility>
#include <vector>

#include "platform/adsdk/ad_networks.hpp"

namespace pf::adsdk {

namespace {
// Splits on `sep`, keeping empty parts so "a,,b" is refused.
std::vector<std::string> SplitOn(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        size_t at = s.find(sep, start);
        // With no separator left, the npos length takes the rest of the text, so "a," gives "a"
        // and then an empty last part.
        out.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return out;
        start = at + 1;
    }
}
}  // namespace

bool ParseSetup(const std::string& text, Setup* out, std::string* error) {
    // Parsing fills a local copy, so *out stays untouched when a later part is bad. Keys left out
    // keep the Setup defaults, and a repeated key takes its last value.
    Setup s;
    if (text.empty()) {
        *error = "an empty ads setup (e.g. display=ready,video=none,rewarded=finish)";
        return false;
    }
    for (const std::string& part : SplitOn(text, ',')) {
        const size_t eq = part.find('=');
        // Without '=', eq is npos and the whole part becomes the key with an empty value, so a
        // bare "video" is refused with the list of allowed values.
        const std::string key = part.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : part.substr(eq + 1);
        auto bad = [&](const char* allowed) {
            *error = "'" + part + "': " + key + " takes " + allowed;
            return false;
        };
        if (key == "display" || key == "video") {
            Fill* f = key == "display" ? &s.display : &s.video;
            if (value == "ready")
                *f = Fill::Ready;
            else if (value == "none")
                *f = Fill::None;
            else
                return bad("ready or none");
        } else if (key == "rewarded") {
            if (value == "wait")
                s.rewarded = RewardedEnd::Wait;
            else if (value == "finish")
                s.rewarded = RewardedEnd::Finish;
            else if (value == "skip")
                s.rewarded = RewardedEnd::Skip;
            else if (value == "fail")
                s.rewarded = RewardedEnd::Fail;
            else
                return bad("wait, finish, skip or fail");
        } else if (key == "net") {
            if (value == "online")
                s.online = true;
            else if (value == "offline")
                s.online = false;
            else
                return bad("online or offline");
        } else {
            *error = "unknown part '" + part + "' (display, video, rewarded, net)";
            return false;
        }
    }
    *out = s;
    return true;
}

const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::None:
            return "none";
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Video:
            return "video";
        case AdKind::DisplayRewarded:
            return "displayRewarded";
        case AdKind::VideoRewarded:
            return "videoRewarded";
    }
    return "none";
}

LocalNetworks& LocalNetworks::Get() {
    static LocalNetworks n;
    return n;
}

void LocalNetworks::Reset(const Setup& setup) {
    *this = LocalNetworks();
    // Must follow the assignment above, which puts setup_ back to its defaults and now_ back to 0.
    setup_ = setup;
    // This singleton lives outside the object, so assigning a fresh LocalNetworks does not touch
    // it.
    RewardBasedVideoAd::Instance().Clear();
}

// The delay counts from the last Update: armed at 10.0, the load completes in the first Update at
// 10.5 or later. Arming it again while it waits only moves the deadline.
void LocalNetworks::StartLoad(Pending* p) {
    p->active = true;
    p->at = now_ + kLoadSeconds;
}

void LocalNetworks::Due(Pending* p, const std::function<void()>& fn) {
    if (!p->active || now_ < p->at) return;
    // Disarmed before the call, so a handler run by fn can start the same load again without
    // losing it.
    p->active = false;
    fn();
}

void LocalNetworks::Show(AdKind kind) {
    shown_ = ShownAd();
    shown_.kind = kind;
    shown_.serial = ++serial_;
    // serial_ was just raised, so the first ad after a reset has serial 1 and shows a tip, the
    // second a level preview, and so on in turn.
    shown_.card = serial_ % 2 == 1 ? CardKind::Tip : CardKind::LevelPreview;
    shown_.shownAt = now_;
    const bool rewardedKind = kind == AdKind::DisplayRewarded || kind == AdKind::VideoRewarded;
    shown_.countdown = rewardedKind ? kRewardedSeconds : 0;
    // A full-screen card plays at once; a rewarded video begins at the next update.
    shown_.started = !rewardedKind;
    // Showing uses up the loaded ad; another load has to complete before the flag is true again.
    if (kind == AdKind::Interstitial) interstitialLoaded = false;
    if (kind == AdKind::DisplayRewarded) {
        rewardedLoaded = false;
        if (auto h = RewardBasedVideoAd::Instance().OnAdOpening) h();
    }
}

bool LocalNetworks::CloseShown() {
    if (shown_.kind == AdKind::None) return false;
    EndShown(true);
    return true;
}

void LocalNetworks::DeliverMessage(const std::string& ev) {
    // Calls a copy, so the handler may replace or clear messageHandler while it runs.
    if (auto h = messageHandler) h(ev);
}

void LocalNetworks::EndShown(bool byPlayer) {
    (void)byPlayer;
    // Copied and cleared before any handler runs, so a handler can show the next ad without it
    // being wiped here.
    const ShownAd ended = shown_;
    shown_ = ShownAd();
    RewardBasedVideoAd& rv = RewardBasedVideoAd::Instance();
    switch (ended.kind) {
        case AdKind::None:
            break;
        case AdKind::Interstitial:
            if (auto h = interstitialClosedHandler) h();
            break;
        case AdKind::Video:
        case AdKind::VideoRewarded: {
            // Taken out of the member first, so a result is delivered once and the callback can
            // set a new videoResult for a following ad.
            auto result = std::move(videoResult);
            videoResult = nullptr;
            // A plain Video is Finished whenever it closes, as Show marks it started. A rewarded
            // one closed 3 seconds in is Skipped, and one that never began is Failed.
            const ShowResult r = !ended.started ? ShowResult::Failed
                                 : ended.rewarded || ended.kind == AdKind::Video
                                     ? ShowResult::Finished
                                     : ShowResult::Skipped;
            if (result) result(r);
            break;
        }
        case AdKind::DisplayRewarded:
            if (auto h = rv.OnAdClosed) h();
            break;
    }
}

void LocalNetworks::Update(double now) {
    now_ = now;
    RewardBasedVideoAd& rv = RewardBasedVideoAd::Instance();
    Due(&bannerLoad, [&] {
        // Checked when the load falls due, not when it was requested; a banner that cannot fill
        // ends without a call.
        if (!bannerExists_ || !FillsDisplay()) return;
        bannerLoaded_ = true;
        bannerVisible_ = true;  // a loaded banner shows itself
        if (auto h = bannerLoadedHandler) h();
    });
    Due(&interstitialLoad, [&] {
        if (interstitialExists && FillsDisplay()) interstitialLoaded = true;
    });
    Due(&rewardedLoad, [&] {
        if (FillsDisplay()) {
            rewardedLoaded = true;
            if (auto h = rv.OnAdLoaded) h();
        } else if (auto h = rv.OnAdFailedToLoad) {
            h(online() ? kNoFill : kNoConnection);
        }
    });

    // Only rewarded videos advance with time; the other kinds stay up until CloseShown.
    if (shown_.kind != AdKind::DisplayRewarded && shown_.kind != AdKind::VideoRewarded) return;
    if (!shown_.started) {
        if (setup_.rewarded == RewardedEnd::Fail) {
            EndShown(false);  // the video never begins
            return;
        }
        shown_.started = true;
        // Playback is timed from this update rather than from Show, so waiting for the first
        // update costs none of the countdown.
        shown_.shownAt = now_;
        if (shown_.kind == AdKind::DisplayRewarded)
            if (auto h = rv.OnAdStarted) h();
        return;
    }
    const double played = now_ - shown_.shownAt;
    if (!shown_.rewarded) {
        shown_.countdown = kRewardedSeconds - played;
        // Begun at 10, the video has 3 seconds left at 12 and earns its reward at 15. The
        // tolerance absorbs rounding in the clock, and the rewarded flag keeps the reward from
        // being given twice.
        if (shown_.countdown <= 1e-9) {
            shown_.countdown = 0;
            shown_.rewarded = true;
            if (shown_.kind == AdKind::DisplayRewarded)
                if (auto h = rv.OnAdRewarded) h(Reward{kRewardType, kRewardAmount});
        }
    }
    // For a video begun at 10, skip ends it at the first update from 12 on, and finish at the
    // first from 15.5 on.
    if (setup_.rewarded == RewardedEnd::Skip && !shown_.rewarded && played >= kAutoSkipSeconds)
        EndShown(false);
    else if (setup_.rewarded == RewardedEnd::Finish && shown_.rewarded &&
             played >= kRewardedSeconds + kAutoCloseSeconds)
        EndShown(false);
}

}  // namespace pf::adsdk
