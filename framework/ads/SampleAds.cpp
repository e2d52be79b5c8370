/*
 * Drives the ads client from a few parameterless methods, so each ad type can be tried by hand.
 * The rewarded calls log the ShowResult they get back, while the interstitial and banner calls
 * report no outcome.
 */
#include "framework/ads/SampleAds.h"

#include <string>

#include "framework/ads/MaxAdsClient.h"
#include "platform/core/Log.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

void SampleAds::Reflect(engine::TypeBuilder<SampleAds>& t) {
    // A new test method needs its own line here to be registered by name.
    t.Method("VideoReward", &SampleAds::VideoReward);
    t.Method("INterReward", &SampleAds::INterReward);
    t.Method("Inter", &SampleAds::Inter);
    t.Method("OnBanner", &SampleAds::OnBanner);
    t.Method("OffBanner", &SampleAds::OffBanner);
}

void SampleAds::VideoReward() {
    // The lambda captures nothing, so it does not depend on this component still existing when the
    // result arrives.
    MaxAdsClient::Instance()->ShowRewardedVideo("test", [](ShowResult result) {
        engine::Debug::LogError(std::string("REWARDSed") + ShowResultName(result));
    });
}

void SampleAds::INterReward() {
    MaxAdsClient::Instance()->ShowRewardedInterstitialAd("test", [](ShowResult result) {
        engine::Debug::Log(std::string("ShowRewardedInterstitialAd ED") + ShowResultName(result));
    });
}

void SampleAds::Inter() {
    engine::Debug::LogError("INTER");
    MaxAdsClient::Instance()->ShowInterstitial("test");
}

void SampleAds::OnBanner() {
    MaxAdsClient::Instance()->ToggleBanner(true);
}

void SampleAds::OffBanner() {
    MaxAdsClient::Instance()->ToggleBanner(false);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
