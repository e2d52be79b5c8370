#pragma once
#include <functional>
#include <string>

#include "framework/ads/ShowResult.h"

namespace engine {
class Component;
}

namespace Velmaro::Scripts::UI {

// A rewarded-ad request that tells the panel every answer, so it can lock its buttons while
// the ad runs and unlock them when the ad is skipped or fails. Before the first level is passed
// the answer is Finished at once, without an ad.
struct RewardedAdRequest {
    using ShowResult = Brastel::Scripts::Business::Context::AdsClient::ShowResult;

    // Returns whether an answer is to come (or came already): false while the remote switch
    // keeps ads off, when the ads client answers nothing at all. Skipped and Failed write their
    // console line before `answer` runs. An answer after `owner` is destroyed is dropped.
    static bool Ask(const engine::Component* owner, const std::string& placement,
                    std::function<void(ShowResult)> answer);
};

}  // namespace Velmaro::Scripts::UI
