/*
 * Simulates loading, showing and closing app-open ads, and reports the app's moves between
 * foreground and background. LoadAd settles the outcome at once but answers later through the
 * runtime; AppOpenAd::Show leads to ShowAd, which pauses the application and starts the view.
 * FinishShow ends a show, whether the view, a timer or CloseShownAd asks for it. _shown holds the
 * ad on screen, and _showId tells one show from the next.
 */
#include "platform/sdk/AppOpenAds.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/WindowHost.h"
#include "platform/sdk/SdkRuntime.h"

namespace engine {

// Does nothing without an engine or an existing service, since a held ad can outlive both. The ad
// must be owned by a shared_ptr, as LoadAd's are, or shared_from_this throws.
void AppOpenAd::Show() {
    if (!Engine::Exists()) return;
    if (auto* service = Engine::Get().FindService<AppOpenAds>())
        service->ShowAd(shared_from_this());
}

AppOpenAds::AppOpenAds()
    : _runtime(&SdkRuntime::Get()), _view(std::make_unique<FullScreenAdView>()) {
    _hook = Engine::Get().AddHook(Phase::Input, [this] { WatchWindow(); });
}

AppOpenAds::~AppOpenAds() {
    // Callbacks queued through After capture this, so the worker is stopped while the members
    // still exist.
    _runtime->StopWorker();
    if (!Engine::Exists()) return;
    Engine::Get().RemoveHook(_hook);
    // The remembered pointer is used only while it is still the current window.
    if (_window && WindowHost::Current() == _window) _window->RemoveEventHandler(_windowHandler);
}

AppOpenAds& AppOpenAds::Get() {
    return Engine::Get().Service<AppOpenAds>();
}

EventThread AppOpenAds::Thread() const {
    return _runtime->settings.appOpen.eventThread;
}

void AppOpenAds::LoadAd(const std::string& adUnitId, ScreenOrientation, const AdRequest&,
                        LoadCallback callback) {
    if (!callback) {
        Debug::LogWarning("app-open ads: load without a callback ignored");
        return;
    }
    // Counted before the outcome is known, so unfilled and offline loads count too.
    ++_loadRequests[adUnitId];
    const auto& s = _runtime->settings.appOpen;
    bool filled = s.fill == FillMode::Always ||
                  (s.fill == FillMode::Probability && Random::value() < s.fillProbability);
    // A unit listed as failing gets no ad even under FillMode::Always.
    if (std::find(s.failingUnits.begin(), s.failingUnits.end(), adUnitId) != s.failingUnits.end())
        filled = false;
    bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
    if (offline) filled = false;
    std::shared_ptr<AppOpenAd> ad = filled ? std::make_shared<AppOpenAd>(adUnitId) : nullptr;
    AppOpenAdError error{offline ? 2 : 3, offline ? "Network error." : "No fill."};
    EventThread thread = Thread();
    _runtime->After(s.loadLatency, thread, [ad, error, callback = std::move(callback)] {
        if (ad)
            callback(ad, std::nullopt);
        else
            callback(nullptr, error);
    });
}

void AppOpenAds::ShowAd(const std::shared_ptr<AppOpenAd>& ad) {
    auto fail = [&](const char* message) {
        AppOpenAdError error{1, message};
        _runtime->After(0.0, Thread(),
                        [ad, error] { ad->OnAdFullScreenContentFailed.Raise(error); });
    };
    if (!ad->CanShowAd()) return fail("The ad has already been shown.");
    if (_shown) return fail("Another app-open ad is on screen.");
    // Set before the presentFails check, so a failed presentation uses the ad up, while a refusal
    // because another ad is on screen leaves it showable.
    ad->_used = true;
    const auto& s = _runtime->settings.appOpen;
    if (s.presentFails) return fail("The ad failed to present.");

    _shown = ad;
    int showId = ++_showId;
    Engine::Get().SetApplicationPause(true);
    AdValue paid{s.currencyCode, static_cast<int64_t>(s.paidValueMicros)};
    // One callback raises all three events, which fixes their order; the captured pointer keeps
    // the ad alive until then.
    _runtime->After(0.0, Thread(), [ad, paid] {
        ad->OnAdFullScreenContentOpened.Raise();
        ad->OnAdImpressionRecorded.Raise();
        ad->OnAdPaid.Raise(paid);
    });
    _view->Begin(
        AdFormat::AppOpen, "", _runtime->settings.ads.countdownSeconds, false,
        [this, showId](bool) { FinishShow(showId); }, nullptr);
    // Without a window there is no close button to press, so a timer ends the show.
    if (!FullScreenAdView::InWindow())
        _runtime->After(s.showSeconds, EventThread::Main, [this, showId] { FinishShow(showId); });
}

void AppOpenAds::CloseShownAd() {
    if (_shown) FinishShow(_showId);
}

void AppOpenAds::FinishShow(int showId) {
    // Drops late or repeated closes: if show 1 was closed early and show 2 is up, show 1's timer
    // brings 1 against a _showId of 2 and changes nothing.
    if (!_shown || showId != _showId) return;
    std::shared_ptr<AppOpenAd> ad = std::move(_shown);
    _shown = nullptr;
    _view->End();
    _runtime->After(0.0, Thread(), [ad] { ad->OnAdFullScreenContentClosed.Raise(); });
    Engine::Get().SetApplicationPause(false);
}

void AppOpenAds::NotifyAppState(AppState state) {
    // Minimising can send both a focus-lost and a minimised event; the second finds the state
    // unchanged and raises nothing.
    if (state == _appState) return;
    _appState = state;
    _runtime->After(0.0, Thread(), [this, state] { OnAppStateChanged.Raise(state); });
}

int AppOpenAds::LoadRequests(const std::string& adUnitId) const {
    auto it = _loadRequests.find(adUnitId);
    return it == _loadRequests.end() ? 0 : it->second;
}

void AppOpenAds::WatchWindow() {
    WindowHost* window = WindowHost::Current();
    // The Input hook calls this repeatedly, so a handler is added only when the window changes.
    if (window == _window) return;
    _window = window;
    if (!window) return;
    _windowHandler = window->AddEventHandler([this](const SDL_Event& ev) {
        if (ev.type != SDL_WINDOWEVENT) return;
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
            case SDL_WINDOWEVENT_MINIMIZED:
                NotifyAppState(AppState::Background);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_RESTORED:
                NotifyAppState(AppState::Foreground);
                break;
            default:
                break;
        }
    });
}

}  // namespace engine
