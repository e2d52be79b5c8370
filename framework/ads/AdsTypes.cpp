#include "framework/ads/AdsTypes.h"

#include "framework/ads/AdmobAppOpenService.h"
#include "framework/ads/MaxAdsClient.h"
#include "framework/ads/SampleAds.h"
#include "platform/core/TypeRegistry.h"

void RegisterAdsTypes() {
    using namespace Brastel::Scripts::Business::Context::AdsClient;
    engine::RegisterType<MaxAdsClient>("MaxAdsClient");
    engine::RegisterType<SampleAds>("SampleAds");
    engine::RegisterType<::AdsClient::Admob::AdmobAppOpenService>("AdmobAppOpenService");
}
