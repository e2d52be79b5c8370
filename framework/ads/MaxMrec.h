#pragma once
#include <string>

#include "platform/sdk/AdError.h"
#include "platform/sdk/AdInfo.h"
#include "platform/sdk/AdViewPosition.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The MRec view: made once, hidden; shown and hidden on demand.
class MaxMrec {
public:
    MaxMrec(std::string mRecAdUnitId, engine::AdViewPosition position, MaxAdsClient* adsClient);

    void ToggleMRecVisibility(bool isActive);

private:
    void OnMRecAdLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnMRecAdLoadFailedEvent(const std::string& adUnitId, const engine::AdError& error);
    void OnMRecAdClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnMRecAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    MaxAdsClient* _adsClient;
    std::string _mRecAdUnitId;
    engine::AdViewPosition _position;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
