#pragma once
#include <functional>
#include <string>

#include "framework/ads/ShowResult.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

// The operations of the ads client; callers use MaxAdsClient directly.
class IAdsClient {
public:
    using RewardCallback = std::function<void(ShowResult)>;

    virtual ~IAdsClient() = default;

    virtual bool IsRewardedVideoReady() const = 0;
    virtual bool IsInterstitialLoaded() const = 0;
    virtual void OnApplicationPause(bool isPause) = 0;
    virtual bool IsRewardedVideoPlacementCapped(const std::string& placementName) = 0;
    virtual bool IsInterstitialPlacementCapped(const std::string& placementName) = 0;
    virtual void ShowRewardedVideo(const std::string& placementName, RewardCallback onRewarded) = 0;
    virtual bool LoadInterstitial() = 0;
    virtual void ShowInterstitial(const std::string& placementName) = 0;
    virtual void ToggleMRec(bool isActive) = 0;
    virtual void ToggleBanner(bool isActive) = 0;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
