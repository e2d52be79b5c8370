#include "framework/ads/AdmobOpenApp.h"

#include <string>

#include "framework/ads/AdmobAppOpenService.h"
#include "platform/async/MainThreadDispatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AppOpenAds.h"

namespace AdsClient::Admob {

using engine::AppOpenAd;
using engine::Debug;

namespace {

double Now() {
    return engine::Engine::Get().realtimeAsDouble();
}

}  // namespace

AdmobOpenApp::AdmobOpenApp(std::vector<std::string> adsUnitIds,
                           engine::ScreenOrientation orientation, AdmobAppOpenService* adsClient)
    : _adsUnitIds(std::move(adsUnitIds)),
      _orientation(orientation),
      _adsClient(adsClient),
      _inbox(adsClient->MainThread()) {}

AdmobOpenApp::~AdmobOpenApp() {
    // The load routine runs on no object: it must not outlive what it loads for.
    if (_loadRoutine && engine::Engine::Exists())
        engine::MainThreadDispatcher::StopRoutine(_loadRoutine);
}

bool AdmobOpenApp::IsAdAvailable() const {
    return _ad != nullptr && Now() - _loadTime < MAX_AD_AGE_SECONDS;
}

void AdmobOpenApp::LoadAd() {
    if (_adsUnitIds.empty() || IsAdAvailable() || _isLoading) return;
    _isLoading = true;
    _loadRoutine = engine::MainThreadDispatcher::StartRoutine(LoadRoutine());
}

engine::Routine AdmobOpenApp::LoadRoutine() {
    engine::AdRequest request;
    for (size_t i = 0; i < _adsUnitIds.size(); ++i) {
        auto record = std::make_shared<LoadRecord>();
        auto inbox = _inbox;
        engine::AppOpenAds::Get().LoadAd(
            _adsUnitIds[i], _orientation, request,
            [this, inbox, record](std::shared_ptr<AppOpenAd> ad,
                                  std::optional<engine::AppOpenAdError> error) {
                // Possibly on the SDK's thread: only hand the answer over.
                inbox->Post([this, record, ad = std::move(ad), error] {
                    OnLoadCompleted(record, ad, error);
                });
            });
        // The frame's own `record` keeps it alive; the wait holds a plain pointer because GCC 12
        // destroys a yielded temporary twice when the routine is stopped at that point.
        LoadRecord* waiting = record.get();
        const double giveUpAt = Now() + LOAD_TIMEOUT_SECONDS;
        co_yield engine::WaitUntil(
            [waiting, giveUpAt] { return waiting->done || Now() >= giveUpAt; });
        if (!record->done) {
            // A late answer finds the record done and is dropped.
            record->done = true;
            Debug::Log("Failed to load the ad. (reason: no answer from " + _adsUnitIds[i] + " in " +
                       std::to_string(static_cast<int>(LOAD_TIMEOUT_SECONDS)) + " s)");
        }
        if (record->success) break;
    }
    _isLoading = false;
    _loadRoutine = {};
}

void AdmobOpenApp::OnLoadCompleted(const std::shared_ptr<LoadRecord>& record,
                                   std::shared_ptr<AppOpenAd> ad,
                                   const std::optional<engine::AppOpenAdError>& error) {
    if (record->done) return;  // the SDK answers once
    if (!ad) {
        Debug::Log("Failed to load the ad. (reason: " +
                   (error ? error->GetMessage() : std::string("no ad")) + ")");
        record->done = true;
        return;
    }
    record->ad = ad;
    record->success = true;
    record->done = true;
    _ad = std::move(ad);
    _loadTime = Now();
    Debug::LogError("App open ad loaded");
    if (!IsFirstTimeShowingAd) ShowAdIfAvailable();
}

bool AdmobOpenApp::IsHeld(const std::weak_ptr<AppOpenAd>& ad) const {
    return _ad && _ad == ad.lock();
}

void AdmobOpenApp::ShowAdIfAvailable() {
    if (!IsAdAvailable() || _isShowingAd) return;
    std::shared_ptr<AppOpenAd> ad = _ad;
    std::weak_ptr<AppOpenAd> shown = ad;  // the ad's own events must not keep it alive
    using Inbox = Brastel::Scripts::Business::Context::AdsClient::MainThreadInbox;
    Inbox::Listen(_inbox, ad->OnAdFullScreenContentClosed,
                  [this, shown] { HandleAdDidDismissFullScreenContent(shown); });
    Inbox::Listen(_inbox, ad->OnAdFullScreenContentFailed,
                  [this, shown](const engine::AppOpenAdError& error) {
                      HandleAdFailedToPresentFullScreenContent(shown, error);
                  });
    Inbox::Listen(_inbox, ad->OnAdFullScreenContentOpened,
                  [this, shown] { HandleAdDidPresentFullScreenContent(shown); });
    Inbox::Listen(_inbox, ad->OnAdImpressionRecorded, [this] { HandleAdDidRecordImpression(); });
    Inbox::Listen(_inbox, ad->OnAdPaid,
                  [this](const engine::AdValue& value) { HandlePaidEvent(value); });
    IsFirstTimeShowingAd = true;
    // On screen from here: a second show before the SDK reports it would show it twice.
    _isShowingAd = true;
    ad->Show();
}

void AdmobOpenApp::HandleAdDidDismissFullScreenContent(const std::weak_ptr<AppOpenAd>& ad) {
    Debug::Log("Closed app open ad");
    if (IsHeld(ad)) _ad = nullptr;
    _isShowingAd = false;
    LoadAd();
}

void AdmobOpenApp::HandleAdFailedToPresentFullScreenContent(const std::weak_ptr<AppOpenAd>& ad,
                                                            const engine::AppOpenAdError& error) {
    Debug::Log("Failed to present the ad (reason: " + error.GetMessage() + ")");
    if (IsHeld(ad)) _ad = nullptr;
    _isShowingAd = false;
    LoadAd();
}

void AdmobOpenApp::HandleAdDidPresentFullScreenContent(const std::weak_ptr<AppOpenAd>& ad) {
    Debug::Log("Displayed app open ad");
    if (IsHeld(ad)) _isShowingAd = true;
}

void AdmobOpenApp::HandleAdDidRecordImpression() {
    Debug::Log("Recorded ad impression");
}

void AdmobOpenApp::HandlePaidEvent(const engine::AdValue& adValue) {
    Debug::Log("Received paid event. (currency: " + adValue.currencyCode +
               ", value: " + std::to_string(adValue.value));
}

}  // namespace AdsClient::Admob
