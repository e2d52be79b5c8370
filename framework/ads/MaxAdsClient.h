#pragma once
#include <memory>
#include <optional>
#include <string>

#include "framework/ads/IAdsClient.h"
#include "framework/ads/MainThreadInbox.h"
#include "framework/ads/ShowResult.h"
#include "framework/app/Singleton.h"
#include "framework/config/AppConfig.h"
#include "platform/async/LockedQueue.h"
#include "platform/async/Routine.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/AdInfo.h"

namespace Brastel::Scripts::Business::Context::AdsClient {

class MaxInterstitial;
class MaxRewarded;
class MaxRewardedInterstitial;
class MaxBanner;
class MaxMrec;
class MaxAppOpen;

// The one ads client over the ad-mediation SDK: starts the SDK, builds a wrapper per format when
// it is ready, gates rewarded ads, interstitials and the banner, holds app-open ads off around
// its own full-screen ads, and runs the wrappers' routines from a queue, one start per frame.
class MaxAdsClient : public Singleton<MaxAdsClient>, public IAdsClient {
public:
    std::string MaxSdkKey = AppConfig::MaxSdkKey;
    std::string InterstitialAdUnitId = AppConfig::InterstitialAdUnitId;
    std::string RewardedAdUnitId = AppConfig::RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId = AppConfig::RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId = AppConfig::BannerAdUnitId;
    std::string MRecAdUnitId = AppConfig::MRecAdUnitId;
    std::string AppOpenUnitId = AppConfig::AppOpenAdUnitId;

    // When an interstitial or rewarded ad last finished loading, in seconds of the engine's
    // monotonic real-time clock; empty until the first load. A wall clock would let a clock
    // change open or shut the cooldown.
    static inline std::optional<double> LastTimeShowed;

    MaxAdsClient();
    ~MaxAdsClient() override;

    static void Reflect(engine::TypeBuilder<MaxAdsClient>& t);

    bool IsRewardedVideoReady() const override;
    bool IsInterstitialLoaded() const override;
    void OnApplicationPause(bool isPause) override;
    bool IsRewardedVideoPlacementCapped(const std::string& placementName) override;
    bool IsInterstitialPlacementCapped(const std::string& placementName) override;
    void ShowRewardedVideo(const std::string& placementName, RewardCallback onRewarded) override;
    bool LoadInterstitial() override;
    void ShowInterstitial(const std::string& placementName) override;
    void ToggleMRec(bool isActive) override;
    void ToggleBanner(bool isActive) override;

    // Any thread.
    void Enqueue(engine::Routine routine);
    bool IsRewardedInterstitialAdUnitId() const;
    void ShowRewardedInterstitialAd(const std::string& placementName, RewardCallback onRewarded);
    void TrackAdRevenue(const engine::AdInfo& adInfo);
    void SetLastTimeShowed();
    engine::Routine WaitForFirstAOAMax();

    // Subscribes a wrapper's handler to an SDK event: it runs on the main thread, in order.
    template <class... A, class H>
    void Listen(engine::SdkEvent<A...>& event, H handler) {
        MainThreadInbox::Listen(_inbox, event, std::move(handler));
    }

    void Start() override;
    void Update() override;

private:
    void OnSdkInitialized();
    void HoldOffAppOpenAds();

    std::unique_ptr<MaxInterstitial> _interstitial;
    std::unique_ptr<MaxRewarded> _rewarded;
    std::unique_ptr<MaxRewardedInterstitial> _rewardedInterstitial;
    std::unique_ptr<MaxBanner> _banner;
    std::unique_ptr<MaxMrec> _mrec;
    std::unique_ptr<MaxAppOpen> _appopen;
    engine::LockedQueue<engine::Routine> _loadRoutines;
    std::shared_ptr<MainThreadInbox> _inbox = std::make_shared<MainThreadInbox>();
    // A banner asked for before the SDK was ready: shown once the banner exists.
    bool _bannerRequested = false;
};

}  // namespace Brastel::Scripts::Business::Context::AdsClient
