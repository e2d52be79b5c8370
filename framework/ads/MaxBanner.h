#pragma once
#include <string>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdInfo.h"
#include "platform/sdk/AdViewPosition.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The banner view: made once, hidden, with a transparent background; shown and hidden on demand.
class MaxBanner {
public:
    MaxBanner(std::string bannerAdUnitId, engine::AdViewPosition position, MaxAdsClient* adsClient);

    void ToggleBannerVisibility(bool isActive);

private:
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnBannerAdLoadFailedEvent(const std::string& adUnitId, const engine::AdError& error);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    MaxAdsClient* _adsClient;
    std::string _bannerAdUnitId;
    engine::AdViewPosition _position;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
