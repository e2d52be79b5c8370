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

// The rewarded-interstitial format: the rewarded pattern on its own unit, without the cooldown.
class MaxRewardedInterstitial {
public:
    MaxRewardedInterstitial(std::string rewardedInterstitialAdUnitId, MaxAdsClient* adsClient);

    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd(const std::string& placementName,
                                    IAdsClient::RewardCallback onRewarded);
    engine::Routine LoadRoutine(float retryDelay);
    // Waits one frame, then answers the request (once).
    engine::Routine GiveRewardResult(std::shared_ptr<RewardRequest> request);

private:
    void Answer(std::shared_ptr<RewardRequest> request, ShowResult result);

    void OnRewardedInterstitialAdLoadedEvent(const std::string& adUnitId,
                                             const engine::AdInfo& adInfo);
    void OnRewardedInterstitialAdLoadFailedEvent(const std::string& adUnitId,
                                                 const engine::AdError& error);
    void OnRewardedInterstitialAdDisplayedEvent(const std::string& adUnitId,
                                                const engine::AdInfo& adInfo);
    void OnRewardedInterstitialAdDisplayFailedEvent(const std::string& adUnitId,
                                                    const engine::AdError& error,
                                                    const engine::AdInfo& adInfo);
    void OnRewardedInterstitialAdClickedEvent(const std::string& adUnitId,
                                              const engine::AdInfo& adInfo);
    void OnRewardedInterstitialAdHiddenEvent(const std::string& adUnitId,
                                             const engine::AdInfo& adInfo);
    void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& adUnitId,
                                                     const engine::AdReward& reward,
                                                     const engine::AdInfo& adInfo);
    void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& adUnitId,
                                                  const engine::AdInfo& adInfo);

    MaxAdsClient* _adsClient;
    std::string _rewardedInterstitialAdUnitId;
    int _retryAttempt = 0;
    // The request whose ad is on screen; empty once it has been answered.
    std::shared_ptr<RewardRequest> _onRewarded;
    ShowResult _showResult = ShowResult::Failed;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
