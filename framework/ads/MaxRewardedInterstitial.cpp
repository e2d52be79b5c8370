#include "framework/ads/MaxRewardedInterstitial.h"

#include <algorithm>
#include <cmath>

#include "framework/ads/MaxAdsClient.h"
#include "framework/userlog/Analytics.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

using engine::AdError;
using engine::AdInfo;
using engine::AdReward;
using engine::Debug;

MaxRewardedInterstitial::MaxRewardedInterstitial(std::string rewardedInterstitialAdUnitId,
                                                 MaxAdsClient* adsClient)
    : _adsClient(adsClient),
      _rewardedInterstitialAdUnitId(std::move(rewardedInterstitialAdUnitId)) {
    auto& events = engine::AdMediation::Get().RewardedInterstitial;
    _adsClient->Listen(events.OnAdLoadedEvent, [this](const std::string& id, const AdInfo& info) {
        OnRewardedInterstitialAdLoadedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdLoadFailedEvent,
                       [this](const std::string& id, const AdError& error) {
                           OnRewardedInterstitialAdLoadFailedEvent(id, error);
                       });
    _adsClient->Listen(events.OnAdDisplayedEvent,
                       [this](const std::string& id, const AdInfo& info) {
                           OnRewardedInterstitialAdDisplayedEvent(id, info);
                       });
    _adsClient->Listen(events.OnAdDisplayFailedEvent,
                       [this](const std::string& id, const AdError& error, const AdInfo& info) {
                           OnRewardedInterstitialAdDisplayFailedEvent(id, error, info);
                       });
    _adsClient->Listen(events.OnAdClickedEvent, [this](const std::string& id, const AdInfo& info) {
        OnRewardedInterstitialAdClickedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdHiddenEvent, [this](const std::string& id, const AdInfo& info) {
        OnRewardedInterstitialAdHiddenEvent(id, info);
    });
    _adsClient->Listen(events.OnAdReceivedRewardEvent,
                       [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
                           OnRewardedInterstitialAdReceivedRewardEvent(id, reward, info);
                       });
    _adsClient->Listen(events.OnAdRevenuePaidEvent,
                       [this](const std::string& id, const AdInfo& info) {
                           OnRewardedInterstitialAdRevenuePaidEvent(id, info);
                       });
    LoadRewardedInterstitialAd();
}

void MaxRewardedInterstitial::LoadRewardedInterstitialAd() {
    engine::AdMediation::Get().LoadRewardedInterstitialAd(_rewardedInterstitialAdUnitId);
}

void MaxRewardedInterstitial::ShowRewardedInterstitialAd(const std::string& placementName,
                                                         IAdsClient::RewardCallback onRewarded) {
    auto request = std::make_shared<RewardRequest>(std::move(onRewarded));
    auto& sdk = engine::AdMediation::Get();
    if (!sdk.IsRewardedInterstitialAdReady(_rewardedInterstitialAdUnitId)) {
        // The ad on screen, if any, keeps its own request.
        Answer(std::move(request), ShowResult::Failed);
        return;
    }
    // A request whose ad never reported back still gets its one answer.
    if (_onRewarded) Answer(std::move(_onRewarded), ShowResult::Failed);
    _onRewarded = std::move(request);
    _showResult = ShowResult::Skipped;
    sdk.ShowRewardedInterstitialAd(_rewardedInterstitialAdUnitId);
    Analytics::LogMonetize(Analytics::log_show_interstitial_reward, placementName);
}

engine::Routine MaxRewardedInterstitial::LoadRoutine(float retryDelay) {
    co_yield engine::WaitForSeconds(retryDelay);
    LoadRewardedInterstitialAd();
}

engine::Routine MaxRewardedInterstitial::GiveRewardResult(std::shared_ptr<RewardRequest> request) {
    co_yield engine::WaitForNextFrame();
    request->Deliver();
}

void MaxRewardedInterstitial::Answer(std::shared_ptr<RewardRequest> request, ShowResult result) {
    if (!request || request->IsDelivered()) return;
    request->Result = result;
    _adsClient->Enqueue(GiveRewardResult(std::move(request)));
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdLoadedEvent(const std::string&,
                                                                  const AdInfo&) {
    Debug::Log("Rewarded interstitial ad loaded");
    // Its loads leave the interstitial cooldown alone.
    _retryAttempt = 0;
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdLoadFailedEvent(const std::string&,
                                                                      const AdError& error) {
    ++_retryAttempt;
    float retryDelay = std::pow(2.f, static_cast<float>(std::min(4, _retryAttempt)));
    Debug::Log(std::string("Rewarded interstitial ad failed to load with error code: ") +
               error.CodeName());
    _adsClient->Enqueue(LoadRoutine(retryDelay));
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdDisplayedEvent(const std::string&,
                                                                     const AdInfo&) {
    Debug::Log("Rewarded interstitial ad displayed");
    _showResult = ShowResult::Skipped;
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdDisplayFailedEvent(const std::string&,
                                                                         const AdError& error,
                                                                         const AdInfo&) {
    Debug::Log(std::string("Rewarded interstitial ad failed to display with error code: ") +
               error.CodeName());
    _showResult = ShowResult::Failed;
    Answer(std::move(_onRewarded), ShowResult::Failed);
    LoadRewardedInterstitialAd();
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdClickedEvent(const std::string&,
                                                                   const AdInfo&) {
    Debug::Log("Rewarded interstitial ad clicked");
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdHiddenEvent(const std::string&,
                                                                  const AdInfo&) {
    Debug::Log("Rewarded interstitial ad dismissed");
    Answer(std::move(_onRewarded), _showResult);
    LoadRewardedInterstitialAd();
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdReceivedRewardEvent(const std::string&,
                                                                          const AdReward&,
                                                                          const AdInfo&) {
    Debug::Log("Rewarded interstitial ad received reward");
    // Counts only for an ad still open: the answer is settled at the close.
    _showResult = ShowResult::Finished;
}

void MaxRewardedInterstitial::OnRewardedInterstitialAdRevenuePaidEvent(const std::string&,
                                                                       const AdInfo& adInfo) {
    Debug::Log("Rewarded interstitial ad revenue paid");
    _adsClient->TrackAdRevenue(adInfo);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
