/*
 * Keeps an interstitial on hand: one is requested at construction, the next when an ad closes or
 * fails to display, and a failed load is retried after a delay. SDK events reach the handlers
 * through subscriptions made with the ads client, whose queue also runs the retry wait. _isLoading
 * ties this together: it goes up with a request and comes down only just before the next one, so
 * it also covers a loaded ad and an ad on screen.
 */
#include "framework/ads/MaxInterstitial.h"

#include <algorithm>
#include <cmath>

#include "framework/ads/MaxAdsClient.h"
#include "framework/userlog/Analytics.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

using engine::AdError;
using engine::AdInfo;
using engine::Debug;

MaxInterstitial::MaxInterstitial(std::string interstitialAdUnitId, MaxAdsClient* adsClient)
    : _adsClient(adsClient), _interstitialAdUnitId(std::move(interstitialAdUnitId)) {
    auto& events = engine::AdMediation::Get().Interstitial;
    _adsClient->Listen(events.OnAdLoadedEvent, [this](const std::string& id, const AdInfo& info) {
        OnInterstitialLoadedEvent(id, info);
    });
    _adsClient->Listen(events.OnAdLoadFailedEvent,
                       [this](const std::string& id, const AdError& error) {
                           OnInterstitialLoadFailedEvent(id, error);
                       });
    _adsClient->Listen(events.OnAdDisplayFailedEvent,
                       [this](const std::string& id, const AdError& error, const AdInfo& info) {
                           OnInterstitialDisplayFailedEvent(id, error, info);
                       });
    _adsClient->Listen(events.OnAdHiddenEvent, [this](const std::string& id, const AdInfo& info) {
        OnInterstitialHiddenEvent(id, info);
    });
    _adsClient->Listen(events.OnAdRevenuePaidEvent,
                       [this](const std::string& id, const AdInfo& info) {
                           OnInterstitialRevenuePaidEvent(id, info);
                       });
    // Comes last, so that the handlers are in place before a result of this load can arrive.
    LoadInterstitial();
}

bool MaxInterstitial::LoadInterstitial() {
    if (_isLoading) return false;
    engine::AdMediation::Get().LoadInterstitial(_interstitialAdUnitId);
    _isLoading = true;
    return true;
}

void MaxInterstitial::ShowInterstitial(const std::string& placementName) {
    auto& sdk = engine::AdMediation::Get();
    // Without a ready ad nothing is shown or logged, and the caller is not told.
    if (!sdk.IsInterstitialReady(_interstitialAdUnitId)) return;
    sdk.ShowInterstitial(_interstitialAdUnitId);
    Analytics::LogMonetize(Analytics::log_show_interstitial_normal, placementName);
}

engine::Routine MaxInterstitial::LoadRoutine(float retryDelay) {
    co_yield engine::WaitForSeconds(retryDelay);
    // The failed load left the flag up; without this reset LoadInterstitial would return false and
    // the retries would end.
    _isLoading = false;
    LoadInterstitial();
}

void MaxInterstitial::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    Debug::Log("Interstitial loaded");
    _adsClient->SetLastTimeShowed();
    // The next failure after a good load starts again from the shortest wait.
    _retryAttempt = 0;
}

void MaxInterstitial::OnInterstitialLoadFailedEvent(const std::string&, const AdError& error) {
    ++_retryAttempt;
    // The wait doubles with each failure in a row up to the fourth: 2, 4, 8, 16 seconds, then 16
    // each time.
    float retryDelay = std::pow(2.f, static_cast<float>(std::min(4, _retryAttempt)));
    Debug::Log(std::string("Interstitial failed to load with error code: ") + error.CodeName());
    // _isLoading stays true during the wait, so other calls to LoadInterstitial return false until
    // the routine runs.
    _adsClient->Enqueue(LoadRoutine(retryDelay));
}

void MaxInterstitial::OnInterstitialDisplayFailedEvent(const std::string&, const AdError& error,
                                                       const AdInfo&) {
    Debug::Log(std::string("Interstitial failed to display with error code: ") + error.CodeName());
    _isLoading = false;
    LoadInterstitial();
}

void MaxInterstitial::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    Debug::Log("Interstitial dismissed");
    // The flag is still up from the load of the ad just closed and must drop before the next
    // request.
    _isLoading = false;
    LoadInterstitial();
}

void MaxInterstitial::OnInterstitialRevenuePaidEvent(const std::string&, const AdInfo& adInfo) {
    Debug::Log("Interstitial revenue paid");
    _adsClient->TrackAdRevenue(adInfo);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
