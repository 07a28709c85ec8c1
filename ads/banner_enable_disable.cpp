/*
 * Passes enabling and disabling on to the controller's banner; without a controller, nothing
 * happens.
 */
#include "ads/banner_enable_disable.hpp"

#include "ads/ads_manager.hpp"

void bannerEnableDisable::OnEnable() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->ShowBanner();
}

void bannerEnableDisable::OnDisable() {
    if (AdsManager* ads = AdsManager::Instance.get()) ads->HideBanner();
}
