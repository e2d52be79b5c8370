/*
 * Configures the shared rewarded pattern for rewarded ads; the final true makes each finished load
 * call SetLastTimeShowed on the ads client.
 */
#include "framework/ads/MaxRewarded.h"

#include "framework/userlog/Analytics.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

MaxRewarded::MaxRewarded(std::string rewardedAdUnitId, MaxAdsClient* adsClient)
    : MaxRewardedFormat(
          {engine::AdFormat::Rewarded, "Rewarded ad", Analytics::log_show_video_reward, true},
          std::move(rewardedAdUnitId), adsClient) {}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
