/*
 * Sets up the banner ad view and gives it a background colour.
 */
#include "framework/ads/MaxBanner.h"

#include <utility>

#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

MaxBanner::MaxBanner(std::string bannerAdUnitId, engine::AdViewPosition position,
                     MaxAdsClient* adsClient)
    : MaxAdView(engine::AdFormat::Banner, "Banner ad", std::move(bannerAdUnitId), position,
                adsClient) {
    // bannerAdUnitId has been moved into the base by now, so the id is read back through
    // adUnitId().
    engine::AdMediation::Get().SetBannerBackgroundColor(adUnitId(),
                                                        engine::Color(0.f, 0.f, 0.f, 0.f));
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
