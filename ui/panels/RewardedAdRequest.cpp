/*
 * Asks for a rewarded ad and passes its outcome, whatever it is, to the caller, who learns from
 * the return value whether to wait for one.
 */
#include "ui/panels/RewardedAdRequest.h"

#include "framework/ads/MaxAdsClient.h"
#include "framework/config/ZephylRemoteConfig.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"

using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;

namespace Velmaro::Scripts::UI {

bool RewardedAdRequest::Ask(const engine::Component* owner, const std::string& placement,
                            std::function<void(ShowResult)> answer) {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    // Before the first level is passed the answer arrives inside this call, so the caller must be
    // ready for it before asking.
    if (!gm || !gm->HasPassedFirstLevel) {
        if (answer) answer(ShowResult::Finished);
        return true;
    }
    // The client drops every request while the switch is off; nothing will answer this one.
    const bool answers = ZephylRemoteConfig::GetBoolConfig("isturnonads", true);
    engine::Ref<engine::Component> keep(const_cast<engine::Component*>(owner));
    Singleton<MaxAdsClient>::Instance()->ShowRewardedVideo(
        placement, [keep, answer = std::move(answer)](ShowResult result) {
            if (result == ShowResult::Skipped) engine::Debug::Log("Ads skipped");
            if (result == ShowResult::Failed) engine::Debug::Log("Ads failed");
            // A null owner tests like a destroyed one, so only a caller that passes a living
            // component hears the ad's outcome.
            if (!keep) return;
            if (answer) answer(result);
        });
    return answers;
}

}  // namespace Velmaro::Scripts::UI
