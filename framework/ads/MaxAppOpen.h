#pragma once
#include <string>

#include "platform/sdk/AdInfo.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

// The mediation SDK's app-open format. Inert while its unit id is empty: the client then neither
// hooks it to the SDK nor asks it to show.
class MaxAppOpen {
public:
    explicit MaxAppOpen(std::string adID);

    std::string AppOpenAdUnitId;
    bool StartedAOA = false;
    bool CanShow = true;

    void ShowAdIfReady();
    void OnAppLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnAppOpenDismissedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void LoadAppOpenAd();
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
