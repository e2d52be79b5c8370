#pragma once
#include <string>

#include "framework/ads/MaxAdView.h"
#include "platform/sdk/AdViewPosition.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The banner view: made once, hidden, with a transparent background; shown and hidden on demand.
class MaxBanner : public MaxAdView {
public:
    MaxBanner(std::string bannerAdUnitId, engine::AdViewPosition position, MaxAdsClient* adsClient);

    void ToggleBannerVisibility(bool isActive) { SetVisible(isActive); }
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
