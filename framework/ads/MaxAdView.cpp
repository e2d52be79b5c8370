#include "framework/ads/MaxAdView.h"

#include "framework/ads/MaxAdsClient.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

using engine::AdError;
using engine::AdFormat;
using engine::AdInfo;

MaxAdView::MaxAdView(AdFormat format, const char* logName, std::string adUnitId,
                     engine::AdViewPosition position, MaxAdsClient* adsClient)
    : _format(format),
      _logName(logName),
      _adsClient(adsClient),
      _adUnitId(std::move(adUnitId)),
      _position(position) {
    auto& sdk = engine::AdMediation::Get();
    auto& events = sdk.EventsOf(_format);
    _adsClient->Listen(events.OnAdLoadedEvent,
                       [this](const std::string&, const AdInfo&) { Log(" loaded"); });
    _adsClient->Listen(events.OnAdLoadFailedEvent,
                       [this](const std::string&, const AdError& error) {
                           Log(std::string(" failed to load with error code: ") + error.CodeName());
                       });
    _adsClient->Listen(events.OnAdClickedEvent,
                       [this](const std::string&, const AdInfo&) { Log(" clicked"); });
    _adsClient->Listen(events.OnAdRevenuePaidEvent,
                       [this](const std::string&, const AdInfo& adInfo) {
                           Log(" revenue paid");
                           _adsClient->TrackAdRevenue(adInfo);
                       });
    if (_format == AdFormat::Banner)
        sdk.CreateBanner(_adUnitId, _position);
    else
        sdk.CreateMRec(_adUnitId, _position);
}

void MaxAdView::SetVisible(bool isActive) {
    auto& sdk = engine::AdMediation::Get();
    if (_format == AdFormat::Banner) {
        if (isActive)
            sdk.ShowBanner(_adUnitId);
        else
            sdk.HideBanner(_adUnitId);
    } else {
        if (isActive)
            sdk.ShowMRec(_adUnitId);
        else
            sdk.HideMRec(_adUnitId);
    }
}

void MaxAdView::Log(std::string_view what) const {
    engine::Debug::Log(std::string(_logName).append(what));
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
