/*
 * Runs a rewarded ad from load through show to reload, driven by the SDK events of the format in
 * _kind. Show wraps the caller's callback in a request held in _onRewarded; later events update
 * _showResult, and the close or a display failure passes the request to Answer. Answer queues a
 * routine that waits a frame before calling back, so the callback runs neither inside an SDK event
 * handler nor inside Show.
 */
#include "framework/ads/MaxRewardedFormat.h"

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

MaxRewardedFormat::MaxRewardedFormat(Kind kind, std::string adUnitId, MaxAdsClient* adsClient)
    : _kind(std::move(kind)), _adsClient(adsClient), _adUnitId(std::move(adUnitId)) {
    // The format picks the event set, so the same handlers serve both rewarded formats.
    auto& events = engine::AdMediation::Get().EventsOf(_kind.format);
    _adsClient->Listen(events.OnAdLoadedEvent, [this](const std::string& id, const AdInfo& info) {
        OnLoadedEvent(id, info);
    });
    _adsClient->Listen(
        events.OnAdLoadFailedEvent,
        [this](const std::string& id, const AdError& error) { OnLoadFailedEvent(id, error); });
    _adsClient->Listen(
        events.OnAdDisplayedEvent,
        [this](const std::string& id, const AdInfo& info) { OnDisplayedEvent(id, info); });
    _adsClient->Listen(events.OnAdDisplayFailedEvent,
                       [this](const std::string& id, const AdError& error, const AdInfo& info) {
                           OnDisplayFailedEvent(id, error, info);
                       });
    _adsClient->Listen(events.OnAdClickedEvent, [this](const std::string& id, const AdInfo& info) {
        OnClickedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdHiddenEvent, [this](const std::string& id, const AdInfo& info) {
        OnHiddenEvent(id, info);
    });
    _adsClient->Listen(events.OnAdReceivedRewardEvent,
                       [this](const std::string& id, const AdReward& reward, const AdInfo& info) {
                           OnReceivedRewardEvent(id, reward, info);
                       });
    _adsClient->Listen(
        events.OnAdRevenuePaidEvent,
        [this](const std::string& id, const AdInfo& info) { OnRevenuePaidEvent(id, info); });
    // The handlers must be subscribed first, or the outcome of this load could go unseen.
    Load();
}

void MaxRewardedFormat::Load() {
    engine::AdMediation::Get().Load(_kind.format, _adUnitId);
}

void MaxRewardedFormat::Show(const std::string& placementName,
                             IAdsClient::RewardCallback onRewarded) {
    auto request = std::make_shared<RewardRequest>(std::move(onRewarded));
    auto& sdk = engine::AdMediation::Get();
    if (!sdk.IsReady(_kind.format, _adUnitId)) {
        // The ad on screen, if any, keeps its own request.
        Answer(std::move(request), ShowResult::Failed);
        return;
    }
    // A request whose ad never reported back still gets its one answer.
    if (_onRewarded) Answer(std::move(_onRewarded), ShowResult::Failed);
    // Stored before sdk.Show, so that an event raised during that call finds this request and not
    // the previous one.
    _onRewarded = std::move(request);
    // An ad closed with no reward event is answered with this value.
    _showResult = ShowResult::Skipped;
    sdk.Show(_kind.format, _adUnitId);
    Analytics::LogMonetize(_kind.showEvent, placementName);
}

engine::Routine MaxRewardedFormat::LoadRoutine(float retryDelay) {
    co_yield engine::WaitForSeconds(retryDelay);
    Load();
}

// The request is taken by value: the coroutine then shares its ownership during the wait, even
// when _onRewarded already holds the request of another ad.
engine::Routine MaxRewardedFormat::GiveRewardResult(std::shared_ptr<RewardRequest> request) {
    co_yield engine::WaitForNextFrame();
    request->Deliver();
}

void MaxRewardedFormat::Answer(std::shared_ptr<RewardRequest> request, ShowResult result) {
    // An empty request is a normal case. Answer takes it by value, so std::move at the call leaves
    // _onRewarded empty, and a second closing event for the same ad ends here.
    if (!request || request->IsDelivered()) return;
    // Set before queueing, because Deliver reads Result only when the routine resumes.
    request->Result = result;
    _adsClient->Enqueue(GiveRewardResult(std::move(request)));
}

void MaxRewardedFormat::Log(std::string_view what) const {
    Debug::Log(std::string(_kind.logName).append(what));
}

void MaxRewardedFormat::OnLoadedEvent(const std::string&, const AdInfo&) {
    Log(" loaded");
    // True for MaxRewarded and false for MaxRewardedInterstitial.
    if (_kind.loadRestartsCooldown) _adsClient->SetLastTimeShowed();
    _retryAttempt = 0;
}

void MaxRewardedFormat::OnLoadFailedEvent(const std::string&, const AdError& error) {
    ++_retryAttempt;
    // Failure 1 waits 2 seconds, failure 3 waits 8; from failure 4 on, min holds the exponent at 4
    // and the wait at 16. A finished load resets the count.
    float retryDelay = std::pow(2.f, static_cast<float>(std::min(4, _retryAttempt)));
    Log(std::string(" failed to load with error code: ") + error.CodeName());
    _adsClient->Enqueue(LoadRoutine(retryDelay));
}

void MaxRewardedFormat::OnDisplayedEvent(const std::string&, const AdInfo&) {
    Log(" displayed");
    _showResult = ShowResult::Skipped;
}

void MaxRewardedFormat::OnDisplayFailedEvent(const std::string&, const AdError& error,
                                             const AdInfo&) {
    Log(std::string(" failed to display with error code: ") + error.CodeName());
    _showResult = ShowResult::Failed;
    // Answers here and empties _onRewarded, so the caller need not wait for a hidden event.
    Answer(std::move(_onRewarded), ShowResult::Failed);
    Load();
}

void MaxRewardedFormat::OnClickedEvent(const std::string&, const AdInfo&) {
    Log(" clicked");
}

void MaxRewardedFormat::OnHiddenEvent(const std::string&, const AdInfo&) {
    Log(" dismissed");
    // A show followed by a reward and a close gives Finished; a show and a close alone give
    // Skipped.
    Answer(std::move(_onRewarded), _showResult);
    Load();
}

void MaxRewardedFormat::OnReceivedRewardEvent(const std::string&, const AdReward&, const AdInfo&) {
    Log(" received reward");
    // Counts only for an ad still open: the answer is settled at the close.
    _showResult = ShowResult::Finished;
}

void MaxRewardedFormat::OnRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Log(" revenue paid");
    _adsClient->TrackAdRevenue(adInfo);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
