#pragma once
#include <string>

#include "platform/async/Routine.h"
#include "platform/sdk/AdError.h"
#include "platform/sdk/AdInfo.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The interstitial format: one ad loading or waiting at a time, retried with a growing wait.
class MaxInterstitial {
public:
    MaxInterstitial(std::string interstitialAdUnitId, MaxAdsClient* adsClient);

    // False while a load is under way or a loaded ad waits.
    bool LoadInterstitial();
    void ShowInterstitial(const std::string& placementName);
    engine::Routine LoadRoutine(float retryDelay);

private:
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnInterstitialLoadFailedEvent(const std::string& adUnitId, const engine::AdError& error);
    void OnInterstitialDisplayFailedEvent(const std::string& adUnitId, const engine::AdError& error,
                                          const engine::AdInfo& adInfo);
    void OnInterstitialHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    MaxAdsClient* _adsClient;
    std::string _interstitialAdUnitId;
    int _retryAttempt = 0;
    bool _isLoading = false;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
