#pragma once
// Where the popups ask for a full-screen ad: every request is counted (the moments a player
// would see an ad stay testable) and handed to the ads controller, which decides whether one
// shows (never twice within 10 s, never over a level in play).
namespace ads {

struct InterstitialRequests {
    int admob = 0;  // ShowAdmobAd: the usual networks
    int vidra = 0;  // ShowVidraAd: the video network first
    int total() const { return admob + vidra; }
};

// `levelFollows`: the press also starts a level, which an ad must not cover; only counted.
void ShowAdmobAd(bool levelFollows = false);
void ShowVidraAd();
// Every request since the start of the run.
const InterstitialRequests& Requested();

}  // namespace ads
