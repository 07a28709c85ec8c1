/*
 * Counts each ad request, then passes it to the ads controller if one exists; a request that comes
 * with a level start is only counted.
 */
#include "ui/interstitials.hpp"

#include "ads/ads_manager.hpp"

namespace ads {

namespace {
InterstitialRequests requests;
}  // namespace

void ShowAdmobAd(bool levelFollows) {
    ++requests.admob;
    if (levelFollows) return;
    if (AdsManager* m = AdsManager::Instance.get()) m->ShowAdmobAd();
}

void ShowVidraAd() {
    ++requests.vidra;
    if (AdsManager* m = AdsManager::Instance.get()) m->ShowVidraAd();
}

const InterstitialRequests& Requested() {
    return requests;
}

}  // namespace ads
