#pragma once
// Where the popups ask for a full-screen ad. The ads controller is not built yet: until it is,
// a request is counted and logged, so the moments a player would see an ad stay testable and
// the controller only has to take these two calls over.
namespace ads {

struct InterstitialRequests {
    int admob = 0;  // ShowAdmobAd: the usual networks
    int vidra = 0;  // ShowVidraAd: the video network first
    int total() const { return admob + vidra; }
};

void ShowAdmobAd();
void ShowVidraAd();
// Every request since the start of the run.
const InterstitialRequests& Requested();

}  // namespace ads
