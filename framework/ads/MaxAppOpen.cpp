#include "framework/ads/MaxAppOpen.h"

#include "framework/config/ZephylRemoteConfig.h"
#include "platform/core/Log.h"
#include "platform/sdk/AdMediation.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

using engine::Debug;

MaxAppOpen::MaxAppOpen(std::string adID) : AppOpenAdUnitId(std::move(adID)) {}

void MaxAppOpen::ShowAdIfReady() {
    if (!ZephylRemoteConfig::GetBoolConfig("isturnonads", true) || !CanShow) return;
    auto& sdk = engine::AdMediation::Get();
    if (sdk.IsAppOpenAdReady(AppOpenAdUnitId)) {
        Debug::Log("App open ad ready: showing it");
        sdk.ShowAppOpenAd(AppOpenAdUnitId);
    } else {
        Debug::Log("App open ad not ready: loading one");
        sdk.LoadAppOpenAd(AppOpenAdUnitId);
    }
}

void MaxAppOpen::OnAppLoadedEvent(const std::string&, const engine::AdInfo&) {
    Debug::Log("App open ad loaded");
    // Only the first ad of the process shows by itself; later ones wait for a resume.
    if (StartedAOA) return;
    StartedAOA = true;
    ShowAdIfReady();
}

void MaxAppOpen::OnAppOpenDismissedEvent(const std::string&, const engine::AdInfo&) {
    Debug::Log("App open ad dismissed");
    LoadAppOpenAd();
}

void MaxAppOpen::LoadAppOpenAd() {
    Debug::Log("App open ad loading");
    engine::AdMediation::Get().LoadAppOpenAd(AppOpenAdUnitId);
}

}  // namespace Brastel::Scripts::Business::Context::AdsClient
