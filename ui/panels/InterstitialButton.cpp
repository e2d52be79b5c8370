#include "ui/panels/InterstitialButton.h"

#include "framework/ads/MaxAdsClient.h"
#include "gameplay/manager/GameManager.h"

using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;

namespace Velmaro::Scripts::UI {

void InterstitialButton::Click(const std::string& placement, const std::function<void()>& action) {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    // Whether an ad really shows is the ads client's call.
    if (gm && gm->HasPassedFirstLevel)
        Singleton<MaxAdsClient>::Instance()->ShowInterstitial(placement);
    if (action) action();
}

}  // namespace Velmaro::Scripts::UI
