/*
 * Simulates an ad SDK inside the process, with one Unit record per format and ad unit id. A
 * full-screen ad goes from Load through a delayed CompleteLoad to Ready, then Show moves it to
 * Showing and FinishShow returns it to Idle, so another show needs another load. Banners and MRecs
 * take a second path: CreateView loads them, SetViewVisible switches them on and off, and
 * DrawViews paints them. The single _showing slot lets one full-screen ad run at a time across
 * formats. InitializeSdk has to complete before loads, shows or view creation are accepted, and
 * results reach the game as events.
 */
#include "platform/sdk/AdMediation.h"

#include <algorithm>

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Overlay2D.h"
#include "platform/sdk/AppOpenAds.h"
#include "platform/sdk/SdkRuntime.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

bool IsRewardedFormat(AdFormat f) {
    return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}
bool IsViewFormat(AdFormat f) {
    return f == AdFormat::Banner || f == AdFormat::MRec;
}

// Screen y grows upwards here, so the top row sits at screenH - h and the bottom row at 0. A 600 x
// 500 view on a 1080 x 1920 screen lands at x 480, y 1420 for TopRight, and at x 240, y 710 for
// Centered.
Rect ViewRect(AdViewPosition pos, float w, float h, float screenW, float screenH) {
    float x = (screenW - w) * 0.5f, y = (screenH - h) * 0.5f;
    switch (pos) {
        case AdViewPosition::TopLeft:
        case AdViewPosition::CenterLeft:
        case AdViewPosition::BottomLeft:
            x = 0;
            break;
        case AdViewPosition::TopRight:
        case AdViewPosition::CenterRight:
        case AdViewPosition::BottomRight:
            x = screenW - w;
            break;
        // The middle column keeps the centred x computed above, and the second switch does the
        // same with y for the middle row.
        default:
            break;
    }
    switch (pos) {
        case AdViewPosition::TopLeft:
        case AdViewPosition::TopCenter:
        case AdViewPosition::TopRight:
            y = screenH - h;
            break;
        case AdViewPosition::BottomLeft:
        case AdViewPosition::BottomCenter:
        case AdViewPosition::BottomRight:
            y = 0;
            break;
        default:
            break;
    }
    return {x, y, w, h};
}

}  // namespace

AdMediation::AdMediation()
    : _runtime(&SdkRuntime::Get()), _view(std::make_unique<FullScreenAdView>()) {
    // The hook captures this, so the destructor has to remove it by the id kept in _drawHook.
    _drawHook = Engine::Get().AddHook(
        Phase::AfterLateUpdate, [this] { DrawViews(); }, 900);
}

AdMediation::~AdMediation() {
    // Scheduled callbacks hold this and references to the event members, so the worker is stopped
    // before those members are destroyed.
    _runtime->StopWorker();
    // At shutdown the engine may be gone already, and then there is no hook left to remove.
    if (Engine::Exists()) Engine::Get().RemoveHook(_drawHook);
}

AdMediation& AdMediation::Get() {
    return Engine::Get().Service<AdMediation>();
}

AdFormatEvents& AdMediation::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return Interstitial;
        case AdFormat::Rewarded:
            return Rewarded;
        case AdFormat::RewardedInterstitial:
            return RewardedInterstitial;
        case AdFormat::AppOpen:
            return AppOpen;
        case AdFormat::Banner:
            return Banner;
        case AdFormat::MRec:
            return MRec;
    }
    // Fallback for a value that matches none of the cases, so that a reference is returned on
    // every path.
    return Interstitial;
}

EventThread AdMediation::Thread() const {
    return _runtime->settings.ads.eventThread;
}

// Goes through the scheduler even with zero delay. Callers capture ids, errors and infos by value
// because the unit or _showing may have changed by the time the handler runs; the events object is
// captured by reference and belongs to this service.
template <class Fn>
void AdMediation::Raise(Fn&& fn) {
    _runtime->After(0.0, Thread(), std::forward<Fn>(fn));
}

void AdMediation::SetSdkKey(const std::string& sdkKey) {
    _sdkKey = sdkKey;  // an account secret: never logged
}

void AdMediation::InitializeSdk() {
    // A repeated call, during start-up or after it, does nothing, so OnSdkInitializedEvent is
    // raised once.
    if (_initialized || _initializing) return;
    _initializing = true;
    if (_sdkKey.empty()) Debug::LogWarning("ad mediation: initialising without an SDK key");
    _runtime->After(_runtime->settings.ads.initLatency, EventThread::Main, [this] {
        // Set before the event goes out, so a handler can start loading straight away.
        _initialized = true;
        _initializing = false;
        Debug::Log("ad mediation: initialised");
        _runtime->RunOn(Thread(), [this] { OnSdkInitializedEvent.Raise(SdkConfiguration{}); });
    });
}

// Creates the record on first use. References to std::map elements stay valid when other units are
// added, so callers may keep one while more units appear.
AdMediation::Unit& AdMediation::UnitOf(AdFormat format, const std::string& adUnitId) {
    auto [it, added] = _units.try_emplace(Key{format, adUnitId});
    if (added) {
        it->second.info.adUnitIdentifier = adUnitId;
        it->second.info.adFormat = AdFormatName(format);
    }
    return it->second;
}

// Lookup without insertion, so asking about an unknown id leaves no record behind.
const AdMediation::Unit* AdMediation::FindUnit(AdFormat format, const std::string& adUnitId) const {
    auto it = _units.find(Key{format, adUnitId});
    return it == _units.end() ? nullptr : &it->second;
}

bool AdMediation::DecideFill(const std::string& adUnitId) const {
    const auto& ads = _runtime->settings.ads;
    // The no-fill list wins over the fill mode: a listed unit gets no ad even under
    // FillMode::Always.
    if (std::find(ads.noFillUnits.begin(), ads.noFillUnits.end(), adUnitId) !=
        ads.noFillUnits.end())
        return false;
    switch (ads.fill) {
        case FillMode::Always:
            return true;
        case FillMode::Never:
            return false;
        case FillMode::Probability:
            // With a probability of 0.25, a draw of 0.2 fills and a draw of 0.3 does not.
            return Random::value() < ads.fillProbability;
    }
    return true;
}

// Starts a load and decides its result at once; CompleteLoad delivers that result after
// loadLatency. A load before initialisation fails with an event and leaves no unit behind.
void AdMediation::Load(AdFormat format, const std::string& adUnitId) {
    AdFormatEvents& events = EventsOf(format);
    if (!_initialized) {
        Debug::LogWarning(std::string("ad mediation: ") + AdFormatName(format) +
                          " load before the SDK is initialised");
        AdError error{AdErrorCode::SdkNotInitialized, "the SDK is not initialised"};
        Raise([&events, adUnitId, error] { events.OnAdLoadFailedEvent.Raise(adUnitId, error); });
        return;
    }
    Unit& unit = UnitOf(format, adUnitId);
    // This return raises no event. Ad views go back to Idle after loading, so they can be loaded
    // again while on screen.
    if (unit.state != UnitState::Idle) return;  // a load under way, or an ad waits already
    unit.state = UnitState::Loading;
    ++unit.loadRequests;
    // The callback carries this number, and CompleteLoad compares it with the unit's current one
    // to recognise its own request.
    int generation = ++unit.generation;
    bool filled = DecideFill(adUnitId);
    // Being offline overrides the fill decision, whatever the mode says.
    if (Application::internetReachability() == NetworkReachability::NotReachable) filled = false;
    _runtime->After(_runtime->settings.ads.loadLatency, EventThread::Main,
                    [this, format, adUnitId, generation, filled] {
                        CompleteLoad(format, adUnitId, generation, filled);
                    });
}

void AdMediation::CompleteLoad(AdFormat format, const std::string& adUnitId, int generation,
                               bool filled) {
    Unit& unit = UnitOf(format, adUnitId);
    if (unit.generation != generation || unit.state != UnitState::Loading) return;
    AdFormatEvents& events = EventsOf(format);
    if (!filled) {
        unit.state = UnitState::Idle;
        unit.view.loaded = false;
        // The error code reflects the connection at completion, not at the time of the request.
        bool offline = Application::internetReachability() == NetworkReachability::NotReachable;
        AdError error = offline ? AdError{AdErrorCode::NoNetwork, "no network connection"}
                                : AdError{AdErrorCode::NoFill, "no ad to show"};
        _runtime->RunOn(Thread(), [&events, adUnitId, error] {
            events.OnAdLoadFailedEvent.Raise(adUnitId, error);
        });
        return;
    }
    unit.info.networkName = _runtime->settings.ads.networkName;
    unit.info.revenue = _runtime->settings.ads.revenue;
    unit.info.placement.clear();
    // An ad view keeps showing what it loaded; a full-screen ad waits to be shown.
    unit.state = IsViewFormat(format) ? UnitState::Idle : UnitState::Ready;
    // Copied after the network, revenue and placement are filled in, so the event carries the
    // values of this load.
    AdInfo info = unit.info;
    _runtime->RunOn(Thread(),
                    [&events, adUnitId, info] { events.OnAdLoadedEvent.Raise(adUnitId, info); });
    if (IsViewFormat(format)) {
        // Set after the loaded event is handed over. If a handler runs immediately and shows the
        // view, SetViewVisible does not pay yet and the check below does, which keeps the loaded
        // event ahead of the revenue event.
        unit.view.loaded = true;
        if (unit.view.visible) PayViewRevenue(format, adUnitId, unit);
    }
}

bool AdMediation::IsReady(AdFormat format, const std::string& adUnitId) const {
    const Unit* unit = FindUnit(format, adUnitId);
    return unit && unit->state == UnitState::Ready;
}

// Views are just made visible and their placement is dropped. For a full-screen ad the checks run
// in a fixed order: not initialised, another ad on screen, no ad ready. The first that applies
// picks the error, and a refused show leaves the unit's state alone.
void AdMediation::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    if (IsViewFormat(format)) {
        SetViewVisible(format, adUnitId, true);
        return;
    }
    AdFormatEvents& events = EventsOf(format);
    const Unit* found = FindUnit(format, adUnitId);
    // An unknown unit still gets an info with its id and format, so the failure event can name it.
    // The placement goes into this copy and not into the unit.
    AdInfo info = found ? found->info : AdInfo{adUnitId, AdFormatName(format), "", "", 0.0};
    info.placement = placement;
    auto fail = [&](AdErrorCode code, const char* message) {
        AdError error{code, message};
        Raise([&events, adUnitId, error, info] {
            events.OnAdDisplayFailedEvent.Raise(adUnitId, error, info);
        });
    };
    if (!_initialized) return fail(AdErrorCode::SdkNotInitialized, "the SDK is not initialised");
    if (_showing.active)
        return fail(AdErrorCode::FullscreenAdAlreadyShowing, "another ad is on screen");
    if (!found || found->state != UnitState::Ready)
        return fail(AdErrorCode::AdNotReady, "no ad is ready for this unit");

    Unit& unit = UnitOf(format, adUnitId);
    const auto& ads = _runtime->settings.ads;
    // App-open ads are not rewarded, so they follow interstitialOutcome here.
    bool displayFails = IsRewardedFormat(format)
                            ? ads.rewardedOutcome == RewardedOutcome::DisplayFailed
                            : ads.interstitialOutcome == InterstitialOutcome::DisplayFailed;
    if (displayFails) {
        unit.state = UnitState::Idle;  // the ad is used up either way
        return fail(AdErrorCode::DisplayFailed, "the ad could not be displayed");
    }

    unit.state = UnitState::Showing;
    // Each show has its own id, so a timer left from an earlier show cannot end a later one.
    int showId = _nextShowId++;
    // Filled in before the view begins, because the click and close callbacks read it.
    _showing = Showing{true, format, adUnitId, info, showId};
    Engine::Get().SetApplicationPause(true);
    SetAppInBackground(true);
    // Both events share one callback, which fixes their order: displayed first, then revenue.
    Raise([&events, adUnitId, info] {
        events.OnAdDisplayedEvent.Raise(adUnitId, info);
        events.OnAdRevenuePaidEvent.Raise(adUnitId, info);
    });
    _view->Begin(
        format, placement, ads.countdownSeconds, IsRewardedFormat(format),
        [this, showId](bool early) { FinishShow(showId, early, true); },
        [this] { ClickShownAd(); });
    // Without a window nobody can close the ad, so a timer ends it and byPlayer is false.
    if (!FullScreenAdView::InWindow())
        _runtime->After(ads.showSeconds, EventThread::Main,
                        [this, showId] { FinishShow(showId, false, false); });
}

// Leaves the end of the show to the view, whose close callback from Show brings the early flag to
// FinishShow.
void AdMediation::CloseShownAd() {
    if (_showing.active) _view->Close();
}

// A click reports the event and leaves the ad open.
void AdMediation::ClickShownAd() {
    if (!_showing.active) return;
    AdFormatEvents& events = EventsOf(_showing.format);
    std::string adUnitId = _showing.adUnitId;
    AdInfo info = _showing.info;
    Raise([&events, adUnitId, info] { events.OnAdClickedEvent.Raise(adUnitId, info); });
}

// Ends the show from the view's close callback or from the timer. Whichever comes first wins,
// since the second finds the slot inactive or holding another id.
void AdMediation::FinishShow(int showId, bool closedEarly, bool byPlayer) {
    if (!_showing.active || _showing.id != showId) return;
    Showing shown = std::move(_showing);
    // Cleared before the view ends and before events are raised, so a close callback arriving
    // meanwhile stops at the guard and a handler may show another ad.
    _showing = Showing{};
    _view->End();
    UnitOf(shown.format, shown.adUnitId).state = UnitState::Idle;

    bool rewarded = IsRewardedFormat(shown.format);
    RewardedOutcome outcome = _runtime->settings.ads.rewardedOutcome;
    // The player decides in the window; the settings decide when the ad closes by itself.
    bool watched = byPlayer ? !closedEarly
                            : outcome == RewardedOutcome::Watched ||
                                  outcome == RewardedOutcome::RewardAfterHidden;
    // Example: a rewarded ad closed by the player after the countdown counts as watched, and under
    // RewardAfterHidden its reward follows the hidden event. Closed early, it raises the hidden
    // event alone.
    bool rewardLate = watched && outcome == RewardedOutcome::RewardAfterHidden;
    AdFormatEvents& events = EventsOf(shown.format);
    // One callback keeps the reward and hidden events in the chosen order. Interstitial and
    // app-open ads raise just the hidden event.
    Raise([&events, shown, rewarded, watched, rewardLate] {
        if (rewarded && watched && !rewardLate)
            events.OnAdReceivedRewardEvent.Raise(shown.adUnitId, AdReward{}, shown.info);
        events.OnAdHiddenEvent.Raise(shown.adUnitId, shown.info);
        if (rewarded && rewardLate)
            events.OnAdReceivedRewardEvent.Raise(shown.adUnitId, AdReward{}, shown.info);
    });
    // Undoes the pause and background notice from Show; both must be matched on each path that
    // ends a show.
    Engine::Get().SetApplicationPause(false);
    SetAppInBackground(false);
}

void AdMediation::SetAppInBackground(bool background) {
    if (!_runtime->settings.ads.appStateOnShow) return;
    AppOpenAds::Get().NotifyAppState(background ? AppState::Background : AppState::Foreground);
}

void AdMediation::CreateBanner(const std::string& adUnitId, AdViewPosition position) {
    CreateView(AdFormat::Banner, adUnitId, position);
}

void AdMediation::CreateMRec(const std::string& adUnitId, AdViewPosition position) {
    CreateView(AdFormat::MRec, adUnitId, position);
}

void AdMediation::CreateView(AdFormat format, const std::string& adUnitId,
                             AdViewPosition position) {
    // Nothing is recorded in this case, so the view has to be created again once initialisation is
    // done.
    if (!_initialized) {
        Debug::LogWarning(std::string("ad mediation: ") + AdFormatName(format) +
                          " view made before the SDK is initialised");
        return;
    }
    Unit& unit = UnitOf(format, adUnitId);
    if (unit.view.created) {
        Debug::LogWarning(std::string("ad mediation: ") + AdFormatName(format) + " view for " +
                          adUnitId + " already exists");
        return;
    }
    unit.view.created = true;
    unit.view.visible = false;
    unit.view.position = position;
    Load(format, adUnitId);
}

void AdMediation::SetBannerBackgroundColor(const std::string& adUnitId, const Color& color) {
    // The count check comes first because UnitOf would create a record for an unknown id.
    Unit* unit = _units.count(Key{AdFormat::Banner, adUnitId}) ? &UnitOf(AdFormat::Banner, adUnitId)
                                                               : nullptr;
    if (!unit || !unit->view.created) {
        Debug::LogWarning("ad mediation: background colour for a banner that was never made");
        return;
    }
    unit->view.backgroundColor = color;
}

void AdMediation::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible) {
    Unit* unit = _units.count(Key{format, adUnitId}) ? &UnitOf(format, adUnitId) : nullptr;
    if (!unit || !unit->view.created) {
        Debug::LogWarning(std::string("ad mediation: ") + AdFormatName(format) +
                          " view shown or hidden before it was made");
        return;
    }
    // Showing a visible view again changes nothing and therefore pays nothing.
    if (unit->view.visible == visible) return;
    unit->view.visible = visible;
    if (!visible)
        unit->revenueSent = false;  // the next show is a new impression
    else if (unit->view.loaded)
        PayViewRevenue(format, adUnitId, *unit);
}

// Pays when a view is both loaded and visible, from whichever of CompleteLoad and SetViewVisible
// comes second. A reload while visible does not pay again, because hiding is what clears
// revenueSent.
void AdMediation::PayViewRevenue(AdFormat format, const std::string& adUnitId, Unit& unit) {
    if (unit.revenueSent) return;
    unit.revenueSent = true;
    AdFormatEvents& events = EventsOf(format);
    AdInfo info = unit.info;
    Raise([&events, adUnitId, info] { events.OnAdRevenuePaidEvent.Raise(adUnitId, info); });
}

AdMediation::ViewState AdMediation::ViewOf(AdFormat format, const std::string& adUnitId) const {
    const Unit* unit = FindUnit(format, adUnitId);
    return unit ? unit->view : ViewState{};
}

// Counts loads that were started; calls refused before initialisation or while the unit was busy
// are left out.
int AdMediation::LoadRequests(AdFormat format, const std::string& adUnitId) const {
    const Unit* unit = FindUnit(format, adUnitId);
    return unit ? unit->loadRequests : 0;
}

void AdMediation::DrawViews() {
    bool any = false;
    // A first pass, so that a frame without views touches neither the draw list nor the font.
    for (const auto& [key, unit] : _units)
        any = any || (unit.view.visible && unit.view.loaded);
    if (!any) return;
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    DrawList2D& list = Overlay2D::List();
    Font* font = FullScreenAdView::CaptionFont();
    Color ink(0.25f, 0.27f, 0.33f, 1.f);
    for (const auto& [key, unit] : _units) {
        if (!unit.view.visible || !unit.view.loaded) continue;
        if (key.first == AdFormat::Banner) {
            float barH = BannerHeight(h);
            // The band is as wide as the screen, so left, centre and right positions give the same
            // x of 0.
            Rect r = ViewRect(unit.view.position, w, barH, w, h);
            if (unit.view.backgroundColor.a > 0.f)
                list.AddRect(r.x, r.y, r.width, r.height, unit.view.backgroundColor);
            // On a 1080 x 1920 screen the band is 134.4 high and the ad 860.16 wide, starting at x
            // 109.92. The background colour fills the full 1080 behind it.
            float adW = std::min(w, barH * 6.4f);  // the 320 x 50 banner shape
            list.AddRect(r.x + (r.width - adW) * 0.5f, r.y, adW, r.height,
                         Color(0.85f, 0.85f, 0.9f, 1.f));
            Text::DrawLine(list, font, "Test banner", barH * 0.36f,
                           {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, TextAnchor::MiddleCenter,
                           ink);
        } else {
            // Keeps a 300 x 250 shape at 80% of the width, capped at 600: a 1080 wide screen gives
            // 600 x 500, a 720 wide one 576 x 480.
            float mw = std::min(w * 0.8f, 600.f), mh = mw * 250.f / 300.f;
            Rect r = ViewRect(unit.view.position, mw, mh, w, h);
            list.AddRect(r.x, r.y, r.width, r.height, Color(0.85f, 0.85f, 0.9f, 1.f));
            Text::DrawLine(list, font, "Test MRec", mw * 0.08f,
                           {r.x + r.width * 0.5f, r.y + r.height * 0.5f}, TextAnchor::MiddleCenter,
                           ink);
        }
    }
}

}  // namespace engine
