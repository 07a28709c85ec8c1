#pragma once
// The snapshot's `ads`: whether the banner shows, the ad on screen (with its card and countdown),
// `delayTime`, `Reward_Result`, `isShowingBanner` and whether the networks are online.
void RegisterAdsSimFields();
