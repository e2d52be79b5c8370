#include "framework/ads/MaxAdsClient.h"

#include <algorithm>
#include <cctype>

#include "framework/ads/AdmobAppOpenService.h"
#include "framework/ads/MaxAppOpen.h"
#include "framework/ads/MaxBanner.h"
#include "framework/ads/MaxInterstitial.h"
#include "framework/ads/MaxMrec.h"
#include "framework/ads/MaxRewarded.h"
#include "framework/ads/MaxRewardedInterstitial.h"
#include "framework/config/ZephylRemoteConfig.h"
#include "framework/userlog/Analytics.h"
#include "platform/async/RoutineRunner.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

using engine::Debug;

namespace {

bool AdsTurnedOn() {
    return ZephylRemoteConfig::GetBoolConfig("isturnonads", true);
}

double Now() {
    return engine::Engine::Get().realtimeAsDouble();
}

}  // namespace

MaxAdsClient::MaxAdsClient() = default;
MaxAdsClient::~MaxAdsClient() = default;

void MaxAdsClient::Reflect(engine::TypeBuilder<MaxAdsClient>& t) {
    t.Field("MaxSdkKey", &MaxAdsClient::MaxSdkKey);
    t.Field("InterstitialAdUnitId", &MaxAdsClient::InterstitialAdUnitId);
    t.Field("RewardedAdUnitId", &MaxAdsClient::RewardedAdUnitId);
    t.Field("RewardedInterstitialAdUnitId", &MaxAdsClient::RewardedInterstitialAdUnitId);
    t.Field("BannerAdUnitId", &MaxAdsClient::BannerAdUnitId);
    t.Field("MRecAdUnitId", &MaxAdsClient::MRecAdUnitId);
    t.Field("AppOpenUnitId", &MaxAdsClient::AppOpenUnitId);
}

void MaxAdsClient::Start() {
    // The clock behind the cooldown belongs to this engine: no load has happened on it yet.
    LastTimeShowed.reset();
    auto& sdk = engine::AdMediation::Get();
    Listen(sdk.OnSdkInitializedEvent,
           [this](const engine::SdkConfiguration&) { OnSdkInitialized(); });
    sdk.SetSdkKey(MaxSdkKey);
    sdk.InitializeSdk();
}

void MaxAdsClient::Update() {
    _inbox->Drain();
    engine::Routine routine;
    if (_loadRoutines.TryDequeue(routine)) engine::StartRoutine(this, std::move(routine));
}

void MaxAdsClient::OnSdkInitialized() {
    if (_interstitial) return;  // the wrappers are made once
    _interstitial = std::make_unique<MaxInterstitial>(InterstitialAdUnitId, this);
    _rewarded = std::make_unique<MaxRewarded>(RewardedAdUnitId, this);
    _appopen = std::make_unique<MaxAppOpen>(AppOpenUnitId);
    if (!RewardedInterstitialAdUnitId.empty())
        _rewardedInterstitial =
            std::make_unique<MaxRewardedInterstitial>(RewardedInterstitialAdUnitId, this);
    _banner =
        std::make_unique<MaxBanner>(BannerAdUnitId, engine::AdViewPosition::BottomCenter, this);
    if (!MRecAdUnitId.empty())
        _mrec = std::make_unique<MaxMrec>(MRecAdUnitId, engine::AdViewPosition::BottomCenter, this);
    if (!AppOpenUnitId.empty()) {
        Debug::Log("Mediation app open ads on: waiting for the first one");
        auto& events = engine::AdMediation::Get().AppOpen;
        MaxAppOpen* appopen = _appopen.get();
        Listen(events.OnAdHiddenEvent,
               [appopen](const std::string& id, const engine::AdInfo& info) {
                   appopen->OnAppOpenDismissedEvent(id, info);
               });
        Listen(events.OnAdLoadedEvent,
               [appopen](const std::string& id, const engine::AdInfo& info) {
                   appopen->OnAppLoadedEvent(id, info);
               });
        engine::StartRoutine(this, WaitForFirstAOAMax());
    }
    // A banner asked for while the SDK was starting.
    if (_bannerRequested && AdsTurnedOn()) _banner->ToggleBannerVisibility(true);
    _bannerRequested = false;
}

bool MaxAdsClient::IsRewardedVideoReady() const {
    return engine::AdMediation::Get().IsRewardedAdReady(RewardedAdUnitId);
}

bool MaxAdsClient::IsInterstitialLoaded() const {
    return engine::AdMediation::Get().IsInterstitialReady(InterstitialAdUnitId);
}

void MaxAdsClient::OnApplicationPause(bool isPause) {
    if (isPause) return;
    if (!AppOpenUnitId.empty() && _appopen) _appopen->ShowAdIfReady();
}

bool MaxAdsClient::IsRewardedVideoPlacementCapped(const std::string&) {
    return false;
}

bool MaxAdsClient::IsInterstitialPlacementCapped(const std::string&) {
    return false;
}

void MaxAdsClient::ShowRewardedVideo(const std::string& placementName, RewardCallback onRewarded) {
    if (!AdsTurnedOn()) return;
    if (IsRewardedVideoReady() && _rewarded) {
        Debug::Log("<color=green>Show Video Reward</color>");
        HoldOffAppOpenAds();
        _rewarded->ShowRewardedAd(placementName, std::move(onRewarded));
        return;
    }
    // A ready ad with no wrapper yet cannot be shown: it is answered like no ad at all.
    if (IsRewardedInterstitialAdUnitId() && _rewardedInterstitial) {
        Debug::Log("<color=green>ShowRewardedInterstitialAd</color>");
        _rewardedInterstitial->ShowRewardedInterstitialAd(placementName, std::move(onRewarded));
        return;
    }
    if (onRewarded) onRewarded(ShowResult::Failed);
}

bool MaxAdsClient::LoadInterstitial() {
    return _interstitial ? _interstitial->LoadInterstitial() : false;
}

void MaxAdsClient::ShowInterstitial(const std::string& placementName) {
    if (!AdsTurnedOn()) return;
    int cap = ZephylRemoteConfig::GetIntConfig("cappingtimeinter", 20);
    if (LastTimeShowed && Now() - *LastTimeShowed < static_cast<double>(cap)) return;
    HoldOffAppOpenAds();
    if (_interstitial) _interstitial->ShowInterstitial(placementName);
}

void MaxAdsClient::ToggleMRec(bool isActive) {
    if (_mrec) _mrec->ToggleMRecVisibility(isActive);
}

void MaxAdsClient::ToggleBanner(bool isActive) {
    // The switch keeps the banner from showing; hiding it is always allowed.
    if (isActive && !AdsTurnedOn()) return;
    if (_banner)
        _banner->ToggleBannerVisibility(isActive);
    else
        _bannerRequested = isActive;
}

void MaxAdsClient::Enqueue(engine::Routine routine) {
    if (routine) _loadRoutines.Enqueue(std::move(routine));
}

bool MaxAdsClient::IsRewardedInterstitialAdUnitId() const {
    if (RewardedInterstitialAdUnitId.empty()) return false;
    return engine::AdMediation::Get().IsRewardedInterstitialAdReady(RewardedInterstitialAdUnitId);
}

void MaxAdsClient::ShowRewardedInterstitialAd(const std::string& placementName,
                                              RewardCallback onRewarded) {
    if (IsRewardedInterstitialAdUnitId() && _rewardedInterstitial) {
        Debug::Log("<color=green>ShowRewardedInterstitialAd</color>");
        _rewardedInterstitial->ShowRewardedInterstitialAd(placementName, std::move(onRewarded));
        return;
    }
    if (onRewarded) onRewarded(ShowResult::Failed);
}

void MaxAdsClient::TrackAdRevenue(const engine::AdInfo& adInfo) {
    std::string format = adInfo.adFormat;
    std::transform(format.begin(), format.end(), format.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Analytics::LogAdRevenue("max", adInfo.networkName, format, "USD", adInfo.revenue);
}

void MaxAdsClient::SetLastTimeShowed() {
    LastTimeShowed = Now();
    if (_appopen && !AppOpenUnitId.empty()) _appopen->CanShow = true;
}

engine::Routine MaxAdsClient::WaitForFirstAOAMax() {
    co_yield engine::WaitForSecondsRealtime(1.5f);
    if (_appopen && !_appopen->StartedAOA) _appopen->LoadAppOpenAd();
}

void MaxAdsClient::HoldOffAppOpenAds() {
    if (_appopen && !AppOpenUnitId.empty()) _appopen->CanShow = false;
    ::AdsClient::Admob::AdmobAppOpenService::Instance()->CanShow = false;
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
