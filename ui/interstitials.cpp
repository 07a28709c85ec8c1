#include "ui/interstitials.hpp"

#include "platform/core/log.hpp"

namespace ads {

namespace {
InterstitialRequests requests;
}  // namespace

void ShowAdmobAd() {
    ++requests.admob;
    pf::Log("ads", "interstitial requested (admob); no ads controller yet");
}

void ShowVidraAd() {
    ++requests.vidra;
    pf::Log("ads", "interstitial requested (video first); no ads controller yet");
}

const InterstitialRequests& Requested() {
    return requests;
}

}  // namespace ads
