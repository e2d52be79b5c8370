#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AdRequest.h"
#include "platform/sdk/AppOpenAd.h"
#include "platform/sdk/AppState.h"
#include "platform/sdk/FullScreenAdView.h"
#include "platform/sdk/SdkEvent.h"
#include "platform/sdk/SdkSettings.h"

namespace engine {

class SdkRuntime;
class WindowHost;

// Stand-in for the second ad SDK: app-open ads and the app-state notifier. Calls are made on the
// main thread; every callback comes on the thread the settings choose (SdkSettings::AppOpen).
// The window's focus and minimise drive the notifier; tests call NotifyAppState.
class AppOpenAds : public EngineService {
public:
    AppOpenAds();
    ~AppOpenAds() override;
    static AppOpenAds& Get();

    // Answered once, with the ad or with an error.
    using LoadCallback =
        std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAdError> error)>;
    void LoadAd(const std::string& adUnitId, ScreenOrientation orientation,
                const AdRequest& request, LoadCallback callback);

    SdkEvent<AppState> OnAppStateChanged;
    // Raises the notifier when the state changes.
    void NotifyAppState(AppState state);
    AppState CurrentAppState() const { return _appState; }

    bool IsShowingAd() const { return _shown != nullptr; }
    void CloseShownAd();  // as the player's close button
    int LoadRequests(const std::string& adUnitId) const;

private:
    friend class AppOpenAd;
    void ShowAd(const std::shared_ptr<AppOpenAd>& ad);
    void FinishShow(int showId);
    void WatchWindow();
    EventThread Thread() const;

    SdkRuntime* _runtime;
    AppState _appState = AppState::Foreground;
    std::shared_ptr<AppOpenAd> _shown;
    int _showId = 0;
    std::map<std::string, int> _loadRequests;
    std::unique_ptr<FullScreenAdView> _view;
    int _hook = 0;
    WindowHost* _window = nullptr;
    int _windowHandler = 0;
};

}  // namespace engine
