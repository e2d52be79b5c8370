#pragma once
#include <string>

#include "framework/ads/MaxAdView.h"
#include "platform/sdk/AdViewPosition.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The MRec view: made once, hidden; shown and hidden on demand.
class MaxMrec : public MaxAdView {
public:
    MaxMrec(std::string mRecAdUnitId, engine::AdViewPosition position, MaxAdsClient* adsClient);

    void ToggleMRecVisibility(bool isActive) { SetVisible(isActive); }
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
