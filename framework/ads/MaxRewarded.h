/*
 * Gives the base's protected Load and Show public names for rewarded ads.
 */
#pragma once
#include <string>
#include <utility>

#include "framework/ads/IAdsClient.h"
#include "framework/ads/MaxRewardedFormat.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The rewarded format. Its loads restart the interstitial cooldown.
class MaxRewarded : public MaxRewardedFormat {
public:
    MaxRewarded(std::string rewardedAdUnitId, MaxAdsClient* adsClient);

    void LoadRewardedAd() { Load(); }
    // With no ad ready, onRewarded still gets its answer, Failed, at least a frame later and not
    // during this call.
    void ShowRewardedAd(const std::string& placementName, IAdsClient::RewardCallback onRewarded) {
        Show(placementName, std::move(onRewarded));
    }
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
