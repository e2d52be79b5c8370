/*
 * Shows an app-open ad when the app returns to the foreground. Start() makes the ad holder, asks
 * for an ad and subscribes to app state changes, which reach OnAppStateChanged() when Update()
 * drains the inbox. A routine begun in Start() may ask for an ad again later.
 */
#include "framework/ads/AdmobAppOpenService.h"

#include <string>

#include "framework/ads/AdmobOpenApp.h"
#include "framework/config/AppConfig.h"
#include "platform/async/RoutineRunner.h"
#include "platform/core/Log.h"
#include "platform/sdk/AppOpenAds.h"

namespace AdsClient::Admob {

AdmobAppOpenService::AdmobAppOpenService() = default;
AdmobAppOpenService::~AdmobAppOpenService() = default;

void AdmobAppOpenService::Reflect(engine::TypeBuilder<AdmobAppOpenService>& t) {
    t.Field("CanShow", &AdmobAppOpenService::CanShow);
}

void AdmobAppOpenService::Start() {
    // Made before the routine starts, because LoadFirstimeAppOpen() uses it without a null check.
    _admobOpenApp = std::make_unique<AdmobOpenApp>(AppConfig::AdmobOpenAppIds,
                                                   engine::Screen::orientation(), this);
    _admobOpenApp->LoadAd();
    Inbox::Listen(_inbox, engine::AppOpenAds::Get().OnAppStateChanged,
                  [this](engine::AppState state) { OnAppStateChanged(state); });
    engine::StartRoutine(this, LoadFirstimeAppOpen());
}

void AdmobAppOpenService::Update() {
    _inbox->Drain();
}

void AdmobAppOpenService::OnAppStateChanged(engine::AppState state) {
    engine::Debug::Log(std::string("App State is ") + engine::AppStateName(state));
    if (state != engine::AppState::Foreground) return;
    // A false CanShow skips just one return to the foreground, since the next line sets it again.
    if (CanShow && _admobOpenApp) _admobOpenApp->ShowAdIfAvailable();
    CanShow = true;
}

engine::Routine AdmobAppOpenService::LoadFirstimeAppOpen() {
    co_yield engine::WaitForSeconds(1.f);
    co_yield engine::WaitForSecondsRealtime(2.f);
    engine::Debug::LogError("load first time app open ads");
    if (!_admobOpenApp->IsFirstTimeShowingAd) _admobOpenApp->LoadAd();
}

}  // namespace AdsClient::Admob
