/*
 * Hands out a reward either directly or once a rewarded ad reports that it finished; Click decides
 * between the two and passes on to Show.
 */
#include "ui/panels/RewardedAdButton.h"

#include "framework/ads/MaxAdsClient.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/Log.h"

using Brastel::Scripts::Business::Context::AdsClient::MaxAdsClient;
using Brastel::Scripts::Business::Context::AdsClient::ShowResult;

namespace Velmaro::Scripts::UI {

void RewardedAdButton::Click(const engine::Component* owner, const std::string& placement,
                             std::function<void()> grant) {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    // A missing game manager counts as the first level not passed, so the grant runs directly and
    // before Click returns.
    if (!gm || !gm->HasPassedFirstLevel) {
        if (grant) grant();
        return;
    }
    Show(owner, placement, std::move(grant));
}

void RewardedAdButton::Show(const engine::Component* owner, const std::string& placement,
                            std::function<void()> grant) {
    engine::Ref<engine::Component> keep(const_cast<engine::Component*>(owner));
    // An empty Ref looks the same for a destroyed owner and for none given. This flag tells them
    // apart: a grant without an owner still runs, one whose owner is gone is dropped.
    const bool owned = owner != nullptr;
    Singleton<MaxAdsClient>::Instance()->ShowRewardedVideo(
        placement, [keep, owned, grant = std::move(grant)](ShowResult result) {
            switch (result) {
                case ShowResult::Finished:
                    if (owned && !keep) return;
                    if (grant) grant();
                    break;
                case ShowResult::Skipped:
                    engine::Debug::Log("Ads skipped");
                    break;
                case ShowResult::Failed:
                    engine::Debug::Log("Ads failed");
                    break;
            }
        });
}

}  // namespace Velmaro::Scripts::UI
