#include "ads/sim_fields.hpp"

#include "ads/ads_manager.hpp"
#include "platform/adsdk/local_networks.hpp"
#include "platform/app/open_url.hpp"
#include "platform/sim/sim_hooks.hpp"

void RegisterAdsSimFields() {
    pf::sim::SetSnapshotField("ads", [] {
        using pf::sim::Json;
        const pf::adsdk::LocalNetworks& net = pf::adsdk::LocalNetworks::Get();
        const pf::adsdk::ShownAd& shown = net.shown();
        Json j = Json::object();
        j["banner"] = net.bannerVisible();
        j["shown"] = pf::adsdk::AdKindName(shown.kind);
        j["card"] = shown.kind == pf::adsdk::AdKind::None    ? "none"
                    : shown.card == pf::adsdk::CardKind::Tip ? "tip"
                                                             : "levelPreview";
        j["countdown"] = shown.countdown;
        j["shownCount"] = net.shownTotal();
        j["online"] = net.online();
        const AdsManager* m = AdsManager::Instance.get();
        j["delayTime"] = m ? m->delayTime : 0.0;
        j["Reward_Result"] = m ? m->Reward_Result : -1;
        j["isShowingBanner"] = m ? m->isShowingBanner : false;
        j["isShowingRewarded"] = m ? m->isShowingRewarded : false;
        return j;
    });
    // The web pages a headless run would have opened (Rate, More, the other games), oldest first.
    pf::sim::SetSnapshotField("opened", [] { return pf::sim::Json(pf::KeptUrls()); });
}
