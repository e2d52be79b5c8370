#include "framework/ads/MaxMrec.h"

#include "framework/ads/MaxAdsClient.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

using engine::AdError;
using engine::AdInfo;
using engine::Debug;

MaxMrec::MaxMrec(std::string mRecAdUnitId, engine::AdViewPosition position, MaxAdsClient* adsClient)
    : _adsClient(adsClient), _mRecAdUnitId(std::move(mRecAdUnitId)), _position(position) {
    auto& sdk = engine::AdMediation::Get();
    auto& events = sdk.MRec;
    _adsClient->Listen(events.OnAdLoadedEvent, [this](const std::string& id, const AdInfo& info) {
        OnMRecAdLoadedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdLoadFailedEvent,
                       [this](const std::string& id, const AdError& error) {
                           OnMRecAdLoadFailedEvent(id, error);
                       });
    _adsClient->Listen(events.OnAdClickedEvent, [this](const std::string& id, const AdInfo& info) {
        OnMRecAdClickedEvent(id, info);
    });
    _adsClient->Listen(
        events.OnAdRevenuePaidEvent,
        [this](const std::string& id, const AdInfo& info) { OnMRecAdRevenuePaidEvent(id, info); });
    sdk.CreateMRec(_mRecAdUnitId, _position);
}

void MaxMrec::ToggleMRecVisibility(bool isActive) {
    auto& sdk = engine::AdMediation::Get();
    if (isActive)
        sdk.ShowMRec(_mRecAdUnitId);
    else
        sdk.HideMRec(_mRecAdUnitId);
}

void MaxMrec::OnMRecAdLoadedEvent(const std::string&, const AdInfo&) {
    Debug::Log("MRec ad loaded");
}

void MaxMrec::OnMRecAdLoadFailedEvent(const std::string&, const AdError& error) {
    Debug::Log(std::string("MRec ad failed to load with error code: ") + error.CodeName());
}

void MaxMrec::OnMRecAdClickedEvent(const std::string&, const AdInfo&) {
    Debug::Log("MRec ad clicked");
}

void MaxMrec::OnMRecAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug::Log("MRec ad revenue paid");
    _adsClient->TrackAdRevenue(adInfo);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
