#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "framework/ads/IAdsClient.h"
#include "framework/ads/RewardRequest.h"
#include "framework/ads/ShowResult.h"
#include "platform/async/Routine.h"
#include "platform/sdk/AdError.h"
#include "platform/sdk/AdFormat.h"
#include "platform/sdk/AdInfo.h"
#include "platform/sdk/AdReward.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxAdsClient;

// The pattern of the rewarded formats: load, retry with a growing wait, show, reload, and turn
// the SDK's events into one ShowResult per request, delivered through the client's queue. The
// rewarded and rewarded-interstitial wrappers differ only in what Kind says.
class MaxRewardedFormat {
public:
    struct Kind {
        engine::AdFormat format;
        const char* logName;        // starts each console line: "Rewarded ad", ...
        std::string showEvent;      // the analytics event of a show
        bool loadRestartsCooldown;  // a finished load restarts the interstitial cooldown
    };

    MaxRewardedFormat(const MaxRewardedFormat&) = delete;
    MaxRewardedFormat& operator=(const MaxRewardedFormat&) = delete;

    engine::Routine LoadRoutine(float retryDelay);
    // Waits one frame, then answers the request (once).
    engine::Routine GiveRewardResult(std::shared_ptr<RewardRequest> request);

protected:
    // Subscribes the handlers and starts the first load.
    MaxRewardedFormat(Kind kind, std::string adUnitId, MaxAdsClient* adsClient);
    ~MaxRewardedFormat() = default;

    void Load();
    void Show(const std::string& placementName, IAdsClient::RewardCallback onRewarded);

private:
    void Answer(std::shared_ptr<RewardRequest> request, ShowResult result);
    void Log(std::string_view what) const;

    void OnLoadedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnLoadFailedEvent(const std::string& adUnitId, const engine::AdError& error);
    void OnDisplayedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnDisplayFailedEvent(const std::string& adUnitId, const engine::AdError& error,
                              const engine::AdInfo& adInfo);
    void OnClickedEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnHiddenEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);
    void OnReceivedRewardEvent(const std::string& adUnitId, const engine::AdReward& reward,
                               const engine::AdInfo& adInfo);
    void OnRevenuePaidEvent(const std::string& adUnitId, const engine::AdInfo& adInfo);

    Kind _kind;
    MaxAdsClient* _adsClient;
    std::string _adUnitId;
    int _retryAttempt = 0;
    // The request whose ad is on screen; empty once it has been answered.
    std::shared_ptr<RewardRequest> _onRewarded;
    ShowResult _showResult = ShowResult::Failed;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
