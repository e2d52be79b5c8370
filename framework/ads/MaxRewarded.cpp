#include "framework/ads/MaxRewarded.h"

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

MaxRewarded::MaxRewarded(std::string rewardedAdUnitId, MaxAdsClient* adsClient)
    : _adsClient(adsClient), _rewardedAdUnitId(std::move(rewardedAdUnitId)) {
    auto& events = engine::AdMediation::Get().Rewarded;
    _adsClient->Listen(events.OnAdLoadedEvent, [this](const std::string& id, const AdInfo& info) {
        OnRewardedAdLoadedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdLoadFailedEvent,
                       [this](const std::string& id, const AdError& error) {
                           OnRewardedAdLoadFailedEvent(id, error);
                       });
    _adsClient->Listen(events.OnAdDisplayedEvent,
                       [this](const std::string& id, const AdInfo& info) {
                           OnRewardedAdDisplayedEvent(id, info);
                       });
    _adsClient->Listen(events.OnAdDisplayFailedEvent,
                       [this](const std::string& id, const AdError& error, const AdInfo& info) {
                           OnRewardedAdDisplayFailedEvent(id, error, info);
                       });
    _adsClient->Listen(events.OnAdClickedEvent, [this](const std::string& id, const AdInfo& info) {
        OnRewardedAdClickedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdHiddenEvent, [this](const std::string& id, const AdInfo& info) {
        OnRewardedAdHiddenEvent(id, info);
    });
    _adsClient->Listen(events.OnAdReceivedRewardEvent,
                       [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
                           OnRewardedAdReceivedRewardEvent(id, reward, info);
                       });
    _adsClient->Listen(events.OnAdRevenuePaidEvent,
                       [this](const std::string& id, const AdInfo& info) {
                           OnRewardedAdRevenuePaidEvent(id, info);
                       });
    LoadRewardedAd();
}

void MaxRewarded::LoadRewardedAd() {
    engine::AdMediation::Get().LoadRewardedAd(_rewardedAdUnitId);
}

void MaxRewarded::ShowRewardedAd(const std::string& placementName,
                                 IAdsClient::RewardCallback onRewarded) {
    auto request = std::make_shared<RewardRequest>(std::move(onRewarded));
    auto& sdk = engine::AdMediation::Get();
    if (!sdk.IsRewardedAdReady(_rewardedAdUnitId)) {
        // The ad on screen, if any, keeps its own request.
        Answer(std::move(request), ShowResult::Failed);
        return;
    }
    // A request whose ad never reported back still gets its one answer.
    if (_onRewarded) Answer(std::move(_onRewarded), ShowResult::Failed);
    _onRewarded = std::move(request);
    _showResult = ShowResult::Skipped;
    sdk.ShowRewardedAd(_rewardedAdUnitId);
    Analytics::LogMonetize(Analytics::log_show_video_reward, placementName);
}

engine::Routine MaxRewarded::LoadRoutine(float retryDelay) {
    co_yield engine::WaitForSeconds(retryDelay);
    LoadRewardedAd();
}

engine::Routine MaxRewarded::GiveRewardResult(std::shared_ptr<RewardRequest> request) {
    co_yield engine::WaitForNextFrame();
    request->Deliver();
}

void MaxRewarded::Answer(std::shared_ptr<RewardRequest> request, ShowResult result) {
    if (!request || request->IsDelivered()) return;
    request->Result = result;
    _adsClient->Enqueue(GiveRewardResult(std::move(request)));
}

void MaxRewarded::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    Debug::Log("Rewarded ad loaded");
    _adsClient->SetLastTimeShowed();
    _retryAttempt = 0;
}

void MaxRewarded::OnRewardedAdLoadFailedEvent(const std::string&, const AdError& error) {
    ++_retryAttempt;
    float retryDelay = std::pow(2.f, static_cast<float>(std::min(4, _retryAttempt)));
    Debug::Log(std::string("Rewarded ad failed to load with error code: ") + error.CodeName());
    _adsClient->Enqueue(LoadRoutine(retryDelay));
}

void MaxRewarded::OnRewardedAdDisplayedEvent(const std::string&, const AdInfo&) {
    Debug::Log("Rewarded ad displayed");
    _showResult = ShowResult::Skipped;
}

void MaxRewarded::OnRewardedAdDisplayFailedEvent(const std::string&, const AdError& error,
                                                 const AdInfo&) {
    Debug::Log(std::string("Rewarded ad failed to display with error code: ") + error.CodeName());
    _showResult = ShowResult::Failed;
    Answer(std::move(_onRewarded), ShowResult::Failed);
    LoadRewardedAd();
}

void MaxRewarded::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    Debug::Log("Rewarded ad clicked");
}

void MaxRewarded::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    Debug::Log("Rewarded ad dismissed");
    Answer(std::move(_onRewarded), _showResult);
    LoadRewardedAd();
}

void MaxRewarded::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&,
                                                  const AdInfo&) {
    Debug::Log("Rewarded ad received reward");
    // Counts only for an ad still open: the answer is settled at the close.
    _showResult = ShowResult::Finished;
}

void MaxRewarded::OnRewardedAdRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug::Log("Rewarded ad revenue paid");
    _adsClient->TrackAdRevenue(adInfo);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
