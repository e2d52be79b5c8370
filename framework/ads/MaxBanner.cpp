#include "framework/ads/MaxBanner.h"

#include "framework/ads/MaxAdsClient.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

using engine::AdError;
using engine::AdInfo;
using engine::Debug;

MaxBanner::MaxBanner(std::string bannerAdUnitId, engine::AdViewPosition position,
                     MaxAdsClient* adsClient)
    : _adsClient(adsClient), _bannerAdUnitId(std::move(bannerAdUnitId)), _position(position) {
    auto& sdk = engine::AdMediation::Get();
    auto& events = sdk.Banner;
    _adsClient->Listen(events.OnAdLoadedEvent, [this](const std::string& id, const AdInfo& info) {
        OnBannerAdLoadedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdLoadFailedEvent,
                       [this](const std::string& id, const AdError& error) {
                           OnBannerAdLoadFailedEvent(id, error);
                       });
    _adsClient->Listen(events.OnAdClickedEvent, [this](const std::string& id, const AdInfo& info) {
        OnBannerAdClickedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdRevenuePaidEvent,
                       [this](const std::string& id, const AdInfo& info) {
                           OnBannerAdRevenuePaidEvent(id, info);
                       });
    sdk.CreateBanner(_bannerAdUnitId, _position);
    sdk.SetBannerBackgroundColor(_bannerAdUnitId, engine::Color(0.f, 0.f, 0.f, 0.f));
}

void MaxBanner::ToggleBannerVisibility(bool isActive) {
    auto& sdk = engine::AdMediation::Get();
    if (isActive)
        sdk.ShowBanner(_bannerAdUnitId);
    else
        sdk.HideBanner(_bannerAdUnitId);
}

void MaxBanner::OnBannerAdLoadedEvent(const std::string&, const AdInfo&) {
    Debug::Log("Banner ad loaded");
}

void MaxBanner::OnBannerAdLoadFailedEvent(const std::string&, const AdError& error) {
    Debug::Log(std::string("Banner ad failed to load with error code: ") + error.CodeName());
}

void MaxBanner::OnBannerAdClickedEvent(const std::string&, const AdInfo&) {
    Debug::Log("Banner ad clicked");
}

void MaxBanner::OnBannerAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug::Log("Banner ad revenue paid");
    _adsClient->TrackAdRevenue(adInfo);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
