#pragma once
#include <string>
#include <utility>

#include "framework/ads/IAdsClient.h"
#include "framework/ads/MaxRewardedFormat.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The rewarded-interstitial format: the rewarded pattern on its own unit, without the cooldown.
class MaxRewardedInterstitial : public MaxRewardedFormat {
public:
    MaxRewardedInterstitial(std::string rewardedInterstitialAdUnitId, MaxAdsClient* adsClient);

    void LoadRewardedInterstitialAd() { Load(); }
    void ShowRewardedInterstitialAd(const std::string& placementName,
                                    IAdsClient::RewardCallback onRewarded) {
        Show(placementName, std::move(onRewarded));
    }
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
