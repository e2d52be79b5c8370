/*
 * Configures the shared rewarded pattern for rewarded interstitials, with their own label and show
 * event; the final false means that a finished load does not call SetLastTimeShowed on the client.
 */
#include "framework/ads/MaxRewardedInterstitial.h"

#include "framework/userlog/Analytics.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

MaxRewardedInterstitial::MaxRewardedInterstitial(std::string rewardedInterstitialAdUnitId,
                                                 MaxAdsClient* adsClient)
    : MaxRewardedFormat({engine::AdFormat::RewardedInterstitial, "Rewarded interstitial ad",
                         Analytics::log_show_interstitial_reward, false},
                        std::move(rewardedInterstitialAdUnitId), adsClient) {}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
