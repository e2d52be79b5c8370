#pragma once
#include <memory>
#include <string>

#include "framework/ads/IAdsClient.h"
#include "framework/ads/RewardRequest.h"
#include "framework/ads/ShowResult.h"
#include "platform/async/Routine.h"
#include "platform/sdk/AdError.h"
#include "platform/sdk/AdInfo.h"
#include "platform/sdk/AdReward.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The rewarded format: loads, retries with a growing wait, shows, and turns the SDK's events into
// one ShowResult per request, delivered through the client's queue.
class MaxRewarded {
public:
    MaxRewarded(std::string rewardedAdUnitId, MaxAdsClient* adsClient);

    void LoadRewardedAd();
    void ShowRewardedAd(const std::string& placementName, IAdsClient::RewardCallback onRewarded);
    engine::Routine LoadRoutine(float retryDelay);
    // Waits one frame, then answers the request (once).
    engine::Routine GiveRewardResult(std::shared_ptr<RewardRequest> request);

private:
    void Answer(std::shared_ptr<RewardRequest> request, ShowResult result);

    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const engine::AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdDisplayFailedEvent(const std::string& adUnitId, const engine::AdError& error,
                                        const engine::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                         const engine::AdReward& reward,
                                         const engine::AdInfo& adInfo);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    MaxAdsClient* _adsClient;
    std::string _rewardedAdUnitId;
    int _retryAttempt = 0;
    // The request whose ad is on screen; empty once it has been answered.
    std::shared_ptr<RewardRequest> _onRewarded;
    ShowResult _showResult = ShowResult::Failed;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
