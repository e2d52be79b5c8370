#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/sdk/AdFormat.h"
#include "platform/sdk/AdFormatEvents.h"
#include "platform/sdk/AdViewPosition.h"
#include "platform/sdk/FullScreenAdView.h"
#include "platform/sdk/SdkConfiguration.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SdkSettings.h"

namespace engine {

class SdkRuntime;

// Stand-in for the ad-mediation SDK. Calls are made on the main thread; events come on the
// thread the settings choose. Fill, latency and the outcome of a show come from SdkSettings::Ads.
// A shown full-screen ad pauses the application until it closes: on the headless host it closes
// by itself after showSeconds, in the window when the player closes it.
class AdMediation : public EngineService {
public:
    AdMediation();
    ~AdMediation() override;
    static AdMediation& Get();

    // Start-up.
    SdkEvent<SdkConfiguration> OnSdkInitializedEvent;
    void SetSdkKey(const std::string& sdkKey);
    void InitializeSdk();
    bool IsInitialized() const { return _initialized; }

    // Events per format.
    AdFormatEvents Interstitial;
    AdFormatEvents Rewarded;
    AdFormatEvents RewardedInterstitial;
    AdFormatEvents AppOpen;
    AdFormatEvents Banner;
    AdFormatEvents MRec;
    AdFormatEvents& EventsOf(AdFormat format);

    // Full-screen formats: load by unit id, ready test, show.
    void LoadInterstitial(const std::string& adUnitId) { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "") {
        Show(AdFormat::Interstitial, adUnitId, placement);
    }
    void LoadRewardedAd(const std::string& adUnitId) { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::Rewarded, adUnitId);
    }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "") {
        Show(AdFormat::Rewarded, adUnitId, placement);
    }
    void LoadRewardedInterstitialAd(const std::string& adUnitId) {
        Load(AdFormat::RewardedInterstitial, adUnitId);
    }
    bool IsRewardedInterstitialAdReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::RewardedInterstitial, adUnitId);
    }
    void ShowRewardedInterstitialAd(const std::string& adUnitId,
                                    const std::string& placement = "") {
        Show(AdFormat::RewardedInterstitial, adUnitId, placement);
    }
    void LoadAppOpenAd(const std::string& adUnitId) { Load(AdFormat::AppOpen, adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const {
        return IsReady(AdFormat::AppOpen, adUnitId);
    }
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "") {
        Show(AdFormat::AppOpen, adUnitId, placement);
    }

    void Load(AdFormat format, const std::string& adUnitId);
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement = "");

    // Ad views: made hidden, loading at once; shown and hidden by the game.
    void CreateBanner(const std::string& adUnitId, AdViewPosition position);
    void SetBannerBackgroundColor(const std::string& adUnitId, const Color& color);
    void ShowBanner(const std::string& adUnitId) {
        SetViewVisible(AdFormat::Banner, adUnitId, true);
    }
    void HideBanner(const std::string& adUnitId) {
        SetViewVisible(AdFormat::Banner, adUnitId, false);
    }
    // Height in pixels of the band a shown banner covers at the top or bottom edge of a screen
    // this tall: 7% of the height, at least 50 px. Layouts keep clear of it by this much (divide
    // by the canvas's scale factor for canvas units; 134.4 units on a 1080 x 1920 screen).
    static constexpr float BANNER_MIN_HEIGHT = 50.f;
    static constexpr float BANNER_SCREEN_SHARE = 0.07f;
    static float BannerHeight(float screenHeight) {
        return screenHeight * BANNER_SCREEN_SHARE > BANNER_MIN_HEIGHT
                   ? screenHeight * BANNER_SCREEN_SHARE
                   : BANNER_MIN_HEIGHT;
    }
    void CreateMRec(const std::string& adUnitId, AdViewPosition position);
    void ShowMRec(const std::string& adUnitId) { SetViewVisible(AdFormat::MRec, adUnitId, true); }
    void HideMRec(const std::string& adUnitId) { SetViewVisible(AdFormat::MRec, adUnitId, false); }

    // What the player does to the shown full-screen ad (tests call these too). Closing before the
    // countdown ends skips a rewarded ad.
    bool IsShowingFullScreenAd() const { return _showing.active; }
    const FullScreenAdView& fullScreenView() const { return *_view; }
    const std::string& ShowingAdUnitId() const { return _showing.adUnitId; }
    void CloseShownAd();
    void ClickShownAd();

    // What the SDK was asked for, for tests.
    struct ViewState {
        bool created = false;
        bool visible = false;
        bool loaded = false;
        AdViewPosition position = AdViewPosition::BottomCenter;
        Color backgroundColor{0, 0, 0, 1};
    };
    ViewState ViewOf(AdFormat format, const std::string& adUnitId) const;
    int LoadRequests(AdFormat format, const std::string& adUnitId) const;
    bool HasSdkKey() const { return !_sdkKey.empty(); }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        UnitState state = UnitState::Idle;
        int generation = 0;  // a newer load makes an older answer stale
        int loadRequests = 0;
        AdInfo info;
        ViewState view;
        bool revenueSent = false;  // ad views pay once per impression
    };
    struct Showing {
        bool active = false;
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        AdInfo info;
        int id = 0;
    };
    using Key = std::pair<AdFormat, std::string>;

    Unit& UnitOf(AdFormat format, const std::string& adUnitId);
    const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    bool DecideFill(const std::string& adUnitId) const;
    void CompleteLoad(AdFormat format, const std::string& adUnitId, int generation, bool filled);
    void FinishShow(int showId, bool closedEarly, bool byPlayer);
    void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible);
    void PayViewRevenue(AdFormat format, const std::string& adUnitId, Unit& unit);
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewPosition position);
    void DrawViews();
    void SetAppInBackground(bool background);
    EventThread Thread() const;
    // Raises an event later on the event thread; the payload is copied now.
    template <class Fn>
    void Raise(Fn&& fn);

    SdkRuntime* _runtime;
    std::string _sdkKey;
    bool _initializing = false;
    bool _initialized = false;
    std::map<Key, Unit> _units;
    Showing _showing;
    int _nextShowId = 1;
    std::unique_ptr<FullScreenAdView> _view;
    int _drawHook = 0;
};

}  // namespace engine
