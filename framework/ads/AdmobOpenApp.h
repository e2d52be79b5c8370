#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/ads/MainThreadInbox.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineHandle.h"
#include "platform/core/Application.h"
#include "platform/sdk/AdValue.h"
#include "platform/sdk/AppOpenAd.h"
#include "platform/sdk/AppOpenAdError.h"

namespace AdsClient::Admob {

class AdmobAppOpenService;

// One app-open ad of the second ad SDK: loaded by trying the unit ids in order, one load at a
// time, kept for at most 4 hours, shown once, and followed by the next load.
class AdmobOpenApp {
public:
    static constexpr double MAX_AD_AGE_SECONDS = 4 * 3600.0;
    // A unit that has not answered by then counts as failed, so a hung load cannot hold the
    // one-load guard for ever.
    static constexpr double LOAD_TIMEOUT_SECONDS = 10.0;

    AdmobOpenApp(std::vector<std::string> adsUnitIds, engine::ScreenOrientation orientation,
                 AdmobAppOpenService* adsClient);
    ~AdmobOpenApp();

    // An app-open ad has been shown in this process.
    bool IsFirstTimeShowingAd = false;

    bool IsAdAvailable() const;
    bool IsShowingAd() const { return _isShowingAd; }
    bool IsLoading() const { return _isLoading; }
    void LoadAd();
    engine::Routine LoadRoutine();
    void ShowAdIfAvailable();

    void HandleAdDidDismissFullScreenContent(const std::weak_ptr<engine::AppOpenAd>& ad);
    void HandleAdFailedToPresentFullScreenContent(const std::weak_ptr<engine::AppOpenAd>& ad,
                                                  const engine::AppOpenAdError& error);
    void HandleAdDidPresentFullScreenContent(const std::weak_ptr<engine::AppOpenAd>& ad);
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const engine::AdValue& adValue);

private:
    struct LoadRecord {
        bool done = false;
        bool success = false;
        std::shared_ptr<engine::AppOpenAd> ad;
    };
    void OnLoadCompleted(const std::shared_ptr<LoadRecord>& record,
                         std::shared_ptr<engine::AppOpenAd> ad,
                         const std::optional<engine::AppOpenAdError>& error);
    bool IsHeld(const std::weak_ptr<engine::AppOpenAd>& ad) const;

    std::vector<std::string> _adsUnitIds;
    engine::ScreenOrientation _orientation;
    AdmobAppOpenService* _adsClient;
    std::shared_ptr<Brastel::Scripts::Business::Context::AdsClient::MainThreadInbox> _inbox;
    std::shared_ptr<engine::AppOpenAd> _ad;
    bool _isShowingAd = false;
    // Seconds of the engine's monotonic real-time clock: a clock change cannot age or renew it.
    double _loadTime = 0.0;
    // Overlapping loads would replace each other's ad.
    bool _isLoading = false;
    engine::RoutineHandle _loadRoutine;
};

}  // namespace AdsClient::Admob
