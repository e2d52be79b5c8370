/*
 * Drives ads through loading, showing and closing, and checks which events come out, in what order
 * and on which thread. A typical test sets the simulated behaviour in Settings(), initialises the
 * SDK, loads a unit, shows it and steps the host until the expected event is logged. EventLog
 * takes events on whichever thread raises them and posts them to the main thread, so its list
 * fills only as posted work is run. The parameterised suites run one such flow over tables of
 * outcomes and closing times.
 */
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "SdkTestFixture.h"
#include "platform/async/MainThreadDispatcher.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/Overlay2D.h"
#include "platform/sdk/AdMediation.h"
#include "platform/sdk/AppOpenAds.h"

using namespace engine;

namespace {

// Records one format's events the way the game's ads client does: each handler hands the event to
// the main thread through the dispatcher, and the record is only touched there.
struct EventLog {
    std::vector<std::string> events;  // main thread only
    // Incremented on the thread that raises the event, which can be the worker while the main
    // thread reads, so both counters are atomic.
    std::atomic<int> offMainThread{0};
    std::atomic<int> onMainThread{0};
    // Taken when the log is constructed, so an EventLog has to be created on the main thread.
    std::thread::id mainThread = std::this_thread::get_id();

    void Note(const std::string& what) {
        (std::this_thread::get_id() == mainThread ? onMainThread : offMainThread)++;
        // The text is copied because the posted work can run after the caller's string is gone.
        // The log itself is captured as a bare pointer and must still exist when that work runs.
        MainThreadDispatcher::Post([this, what] {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            events.push_back(what);
        });
    }
    // Failure events carry the error's code name after a colon, as in "loadFailed:NoFill", so a
    // test can check the cause, or wait for the bare event name as a prefix.
    void Watch(AdFormatEvents& e) {
        e.OnAdLoadedEvent.Add([this](const std::string&, const AdInfo&) { Note("loaded"); });
        e.OnAdLoadFailedEvent.Add([this](const std::string&, const AdError& err) {
            Note(std::string("loadFailed:") + err.CodeName());
        });
        e.OnAdDisplayedEvent.Add([this](const std::string&, const AdInfo&) { Note("displayed"); });
        e.OnAdDisplayFailedEvent.Add([this](const std::string&, const AdError& err, const AdInfo&) {
            Note(std::string("displayFailed:") + err.CodeName());
        });
        e.OnAdClickedEvent.Add([this](const std::string&, const AdInfo&) { Note("clicked"); });
        e.OnAdHiddenEvent.Add([this](const std::string&, const AdInfo&) { Note("hidden"); });
        e.OnAdReceivedRewardEvent.Add(
            [this](const std::string&, const AdReward&, const AdInfo&) { Note("reward"); });
        e.OnAdRevenuePaidEvent.Add([this](const std::string&, const AdInfo&) { Note("revenue"); });
    }
    // Separates events with one space and puts none in front, so "loaded" and "hidden" give
    // "loaded hidden" and an empty log gives an empty string.
    std::string Joined() const {
        std::string s;
        for (const auto& e : events)
            s += (s.empty() ? "" : " ") + e;
        return s;
    }
    bool Has(const std::string& what) const {
        return std::find(events.begin(), events.end(), what) != events.end();
    }
};

// Keeps each pause call in order, so a repeated or missing call shows up as well as a wrong one.
struct PauseProbe : Component {
    std::vector<bool> calls;
    void OnApplicationPause(bool pause) override { calls.push_back(pause); }
};

class AdMediationTest : public SdkTest {
protected:
    AdMediation& Ads() {
        Engine();
        return AdMediation::Get();
    }
    void Initialise() {
        Ads().SetSdkKey("test-key");
        Ads().InitializeSdk();
        // A failed ASSERT leaves only this helper; the calling test goes on with the failure
        // recorded.
        ASSERT_TRUE(StepUntil([&] { return Ads().IsInitialized(); }));
    }
    // Steps until the log ends with one of the given events, then a little longer for late ones.
    void StepUntilAny(EventLog& log, std::initializer_list<const char*> endings) {
        // The result is not checked here: if none of the events comes, the caller's own comparison
        // of the log fails and shows what did arrive.
        StepUntil([&] {
            // Searches the whole log, not just its last entry, and rfind(e, 0) == 0 tests for a
            // prefix, so "loadFailed" matches "loadFailed:NoNetwork". An event left from an
            // earlier phase matches too and ends the wait at once.
            for (const char* e : endings)
                for (const auto& got : log.events)
                    if (got.rfind(e, 0) == 0) return true;
            return false;
        });
        // The RewardAfterHidden case depends on this: its reward follows "hidden", the very event
        // that ends the wait.
        StepSeconds(0.2f);
    }
};

struct RewardedCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    FillMode fill;
    RewardedOutcome outcome;
    EventThread thread;
    // The whole log as Joined() returns it, events in order with single spaces between.
    const char* expected;
};

class RewardedOutcomeTable : public AdMediationTest,
                             public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(RewardedOutcomeTable, EventSequenceReachesTheMainThreadInOrder) {
    const RewardedCase& c = GetParam();
    Settings().ads.fill = c.fill;
    Settings().ads.rewardedOutcome = c.outcome;
    Settings().ads.eventThread = c.thread;
    Initialise();
    EventLog log;
    log.Watch(Ads().Rewarded);

    Ads().LoadRewardedAd("rewarded-unit");
    StepUntilAny(log, {"loaded", "loadFailed"});
    // After a failed load no ad is ready, so nothing is shown and the sequence ends with the
    // loadFailed event.
    if (Ads().IsRewardedAdReady("rewarded-unit")) {
        Ads().ShowRewardedAd("rewarded-unit", "placement");
        StepUntilAny(log, {"hidden", "displayFailed"});
    }

    // Comparing one string covers order and count together: a missing, doubled or swapped event
    // changes it.
    EXPECT_EQ(log.Joined(), c.expected);
    // The raw handlers ran on the thread the settings chose.
    if (c.thread == EventThread::Main)
        EXPECT_EQ(log.offMainThread.load(), 0);
    else
        EXPECT_EQ(log.onMainThread.load(), 0);
    EXPECT_FALSE(Ads().IsRewardedAdReady("rewarded-unit"));  // shown or failed: used up
}

// The Watched and NoFill rows come in pairs that differ only in the thread and expect the same
// text, since the raising thread must not change what the main thread sees. In the NoFill rows the
// outcome plays no part, because no ad gets as far as being shown.
const RewardedCase REWARDED_CASES[] = {
    {"WatchedMain", FillMode::Always, RewardedOutcome::Watched, EventThread::Main,
     "loaded displayed revenue reward hidden"},
    {"WatchedWorker", FillMode::Always, RewardedOutcome::Watched, EventThread::Worker,
     "loaded displayed revenue reward hidden"},
    {"SkippedWorker", FillMode::Always, RewardedOutcome::Skipped, EventThread::Worker,
     "loaded displayed revenue hidden"},
    {"DisplayFailedMain", FillMode::Always, RewardedOutcome::DisplayFailed, EventThread::Main,
     "loaded displayFailed:DisplayFailed"},
    {"RewardAfterHiddenWorker", FillMode::Always, RewardedOutcome::RewardAfterHidden,
     EventThread::Worker, "loaded displayed revenue hidden reward"},
    {"NoFillMain", FillMode::Never, RewardedOutcome::Watched, EventThread::Main,
     "loadFailed:NoFill"},
    {"NoFillWorker", FillMode::Never, RewardedOutcome::Watched, EventThread::Worker,
     "loadFailed:NoFill"},
};
INSTANTIATE_TEST_SUITE_P(Outcomes, RewardedOutcomeTable, ::testing::ValuesIn(REWARDED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, LoadAnswersAfterTheConfiguredLatency) {
    Settings().ads.eventThread = EventThread::Main;
    Settings().ads.loadLatency = 0.5f;
    Initialise();
    Ads().LoadInterstitial("inter");
    // 0.4 s falls short of the 0.5 s latency, and the further 0.2 s brings the total to 0.6 s,
    // past it. The margin on both sides keeps the result from hanging on a single frame.
    Host().Advance(0.4f);
    EXPECT_FALSE(Ads().IsInterstitialReady("inter"));
    Host().Advance(0.2f);
    EXPECT_TRUE(Ads().IsInterstitialReady("inter"));
}

// The first call sends the request, the second comes while it is pending and the third when the ad
// is ready, so the request count stays at 1.
TEST_F(AdMediationTest, LoadWhileLoadingOrLoadedAsksForNothing) {
    Settings().ads.eventThread = EventThread::Main;
    Initialise();
    Ads().LoadInterstitial("inter");
    Ads().LoadInterstitial("inter");
    StepUntil([&] { return Ads().IsInterstitialReady("inter"); });
    Ads().LoadInterstitial("inter");
    EXPECT_EQ(Ads().LoadRequests(AdFormat::Interstitial, "inter"), 1);
}

TEST_F(AdMediationTest, ProbabilityFillFollowsTheSeededRandom) {
    Settings().ads.eventThread = EventThread::Main;
    Settings().ads.fill = FillMode::Probability;
    Settings().ads.fillProbability = 0.5f;
    Initialise();
    auto run = [&](int round) {
        // The same seed before each round makes the random draws repeat. The round number in the
        // unit names gives each round fresh units, since a unit that is already loaded would not
        // ask again.
        Random::InitState(7);
        std::string pattern;
        for (int i = 0; i < 40; ++i)
            Ads().LoadInterstitial("u" + std::to_string(round) + "-" + std::to_string(i));
        Host().Advance(1.f);
        for (int i = 0; i < 40; ++i)
            pattern +=
                Ads().IsInterstitialReady("u" + std::to_string(round) + "-" + std::to_string(i))
                    ? '1'
                    : '0';
        return pattern;
    };
    std::string first = run(0), second = run(1);
    EXPECT_EQ(first, second);
    // At a probability of 0.5 about 20 of the 40 loads fill. The accepted range of 9 to 31 is
    // wide, and rules out a setting that fills nearly all or nearly none.
    auto filled = std::count(first.begin(), first.end(), '1');
    EXPECT_GT(filled, 8);
    EXPECT_LT(filled, 32);
}

TEST_F(AdMediationTest, NoFillUnitsAndOfflineNeverFill) {
    Settings().ads.eventThread = EventThread::Main;
    Settings().ads.noFillUnits = {"dry"};
    Initialise();
    EventLog log;
    log.Watch(Ads().Interstitial);
    Ads().LoadInterstitial("dry");
    StepUntilAny(log, {"loadFailed"});
    EXPECT_EQ(log.Joined(), "loadFailed:NoFill");

    Engine().settings.reachability = NetworkReachability::NotReachable;
    // Without this the earlier loadFailed would end the next wait at once and would also stand in
    // the joined text.
    log.events.clear();
    // This unit is not in noFillUnits, so its failure comes from the lost network alone and
    // carries a different code.
    Ads().LoadInterstitial("wet");
    StepUntilAny(log, {"loadFailed"});
    EXPECT_EQ(log.Joined(), "loadFailed:NoNetwork");
}

TEST_F(AdMediationTest, ShowFailuresAreReportedAsDisplayFailed) {
    Settings().ads.eventThread = EventThread::Main;
    // Long enough for ad a to be still on screen when b is requested and during the 0.2 s stepped
    // after that.
    Settings().ads.showSeconds = 5.f;
    Initialise();
    EventLog log;
    log.Watch(Ads().Interstitial);
    Ads().ShowInterstitial("never-loaded");
    StepUntilAny(log, {"displayFailed"});
    EXPECT_EQ(log.Joined(), "displayFailed:AdNotReady");

    Ads().LoadInterstitial("a");
    Ads().LoadInterstitial("b");
    StepUntil([&] { return Ads().IsInterstitialReady("a") && Ads().IsInterstitialReady("b"); });
    log.events.clear();
    Ads().ShowInterstitial("a");
    Ads().ShowInterstitial("b");
    StepSeconds(0.2f);
    // Uses Has() because the log also holds the events of a, which was shown normally.
    EXPECT_TRUE(log.Has("displayFailed:FullscreenAdAlreadyShowing"));
    EXPECT_TRUE(Ads().IsInterstitialReady("b"));  // the refused ad is still there
}

TEST_F(AdMediationTest, LoadBeforeInitialisationFails) {
    Settings().ads.eventThread = EventThread::Main;
    EventLog log;
    log.Watch(Ads().Interstitial);
    // Initialise() is left out on purpose. The refusal arrives as a loadFailed event, the same way
    // as any other failed load.
    Ads().LoadInterstitial("inter");
    StepUntilAny(log, {"loadFailed"});
    EXPECT_EQ(log.Joined(), "loadFailed:SdkNotInitialized");
}

struct CloseCase {
    // Seconds between showing the ad and closing it. Against the 5 s countdown, 1 and 4.8 close
    // too early for the reward and 5.2 closes just after it is earned.
    float closeAfter;
    bool rewarded;
};
class CloseEarlyTable : public AdMediationTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseEarlyTable, ClosingBeforeTheCountdownSkipsTheReward) {
    Settings().ads.eventThread = EventThread::Main;
    Settings().ads.showSeconds = 30.f;  // the player closes it, not the timer
    Settings().ads.countdownSeconds = 5.f;
    Initialise();
    EventLog log;
    log.Watch(Ads().Rewarded);
    Ads().LoadRewardedAd("r");
    StepUntil([&] { return Ads().IsRewardedAdReady("r"); });
    Ads().ShowRewardedAd("r");
    Host().Advance(GetParam().closeAfter);
    Ads().CloseShownAd();
    StepUntilAny(log, {"hidden"});
    EXPECT_EQ(log.Has("reward"), GetParam().rewarded) << log.Joined();
    EXPECT_FALSE(Ads().IsShowingFullScreenAd());
}
INSTANTIATE_TEST_SUITE_P(Close, CloseEarlyTable,
                         ::testing::Values(CloseCase{1.f, false}, CloseCase{4.8f, false},
                                           CloseCase{5.2f, true}));

TEST_F(AdMediationTest, AShownAdPausesTheGameAndSendsItToTheBackground) {
    Settings().ads.eventThread = EventThread::Main;
    // The handler below fills a plain vector without a lock, so the app state events are kept on
    // the main thread too.
    Settings().appOpen.eventThread = EventThread::Main;
    Settings().ads.showSeconds = 1.f;
    Initialise();
    auto* probe = Engine().CreateGameObject("probe")->AddComponent<PauseProbe>();
    std::vector<AppState> states;
    AppOpenAds::Get().OnAppStateChanged.Add([&](const AppState& s) { states.push_back(s); });
    Ads().LoadInterstitial("i");
    StepUntil([&] { return Ads().IsInterstitialReady("i"); });

    Ads().ShowInterstitial("i");
    // No frame has been stepped since the show, so the pause has to take effect inside the call.
    EXPECT_TRUE(Engine().paused);
    Host().Advance(0.5f);
    EXPECT_TRUE(Ads().IsShowingFullScreenAd());
    EXPECT_FALSE(Overlay2D::List().quads().empty());  // the cover is drawn
    // Together with the 0.5 s above this makes 1.2 s, past the 1 s the ad stays up, so it closes
    // by itself.
    Host().Advance(0.7f);
    EXPECT_FALSE(Ads().IsShowingFullScreenAd());
    EXPECT_FALSE(Engine().paused);
    Host().Step();
    // Exactly one pause and one resume are expected, and likewise one move to the background and
    // one back.
    EXPECT_EQ(probe->calls, (std::vector<bool>{true, false}));
    EXPECT_EQ(states, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
}

// The info gathers values from several places: network and revenue from the settings, unit and
// placement from the show call, and the format from the kind of ad.
TEST_F(AdMediationTest, ClicksAndRevenueCarryTheAdInfo) {
    Settings().ads.eventThread = EventThread::Main;
    Settings().ads.revenue = 0.25;
    Settings().ads.networkName = "Net";
    Settings().ads.showSeconds = 2.f;
    Initialise();
    AdInfo paid;
    int clicks = 0;
    Ads().Interstitial.OnAdRevenuePaidEvent.Add(
        [&](const std::string&, const AdInfo& i) { paid = i; });
    Ads().Interstitial.OnAdClickedEvent.Add([&](const std::string&, const AdInfo&) { ++clicks; });
    Ads().LoadInterstitial("i");
    StepUntil([&] { return Ads().IsInterstitialReady("i"); });
    Ads().ShowInterstitial("i", "Fall");
    Host().Step();
    // Acts on the ad that is on screen, so it has to follow the show, and the frame after it gives
    // the click event time to arrive.
    Ads().ClickShownAd();
    Host().Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(paid.adUnitIdentifier, "i");
    EXPECT_EQ(paid.networkName, "Net");
    EXPECT_EQ(paid.adFormat, "Interstitial");
    EXPECT_EQ(paid.placement, "Fall");
    EXPECT_DOUBLE_EQ(paid.revenue, 0.25);
}

TEST_F(AdMediationTest, BannerIsMadeHiddenAndPaysOncePerShow) {
    Settings().ads.eventThread = EventThread::Main;
    Initialise();
    int revenue = 0;
    Ads().Banner.OnAdRevenuePaidEvent.Add([&](const std::string&, const AdInfo&) { ++revenue; });
    Ads().CreateBanner("banner", AdViewPosition::BottomCenter);
    Ads().SetBannerBackgroundColor("banner", Color(0, 0, 0, 0));
    // Loading is waited for first, so that the checks below show a loaded banner staying invisible
    // until ShowBanner, not one that merely has nothing to draw yet.
    StepUntil([&] { return Ads().ViewOf(AdFormat::Banner, "banner").loaded; });
    auto view = Ads().ViewOf(AdFormat::Banner, "banner");
    EXPECT_TRUE(view.created);
    EXPECT_FALSE(view.visible);
    EXPECT_EQ(view.position, AdViewPosition::BottomCenter);
    EXPECT_EQ(view.backgroundColor.a, 0.f);
    Host().Step();
    EXPECT_TRUE(Overlay2D::List().quads().empty());

    Ads().ShowBanner("banner");
    // The banner is already visible, so this second call is not a new show and revenue stays at 1.
    // Hiding it and showing it again counts as one and brings revenue to 2.
    Ads().ShowBanner("banner");
    Host().Step();
    EXPECT_EQ(revenue, 1);
    ASSERT_FALSE(Overlay2D::List().quads().empty());
    EXPECT_EQ(Overlay2D::List().quads()[0].corners[0].y, 0.f);  // a bar along the bottom edge
    Ads().HideBanner("banner");
    Ads().ShowBanner("banner");
    Host().Step();
    EXPECT_EQ(revenue, 2);
}

TEST_F(AdMediationTest, AThrowingHandlerOnTheWorkerIsLoggedAndOthersStillRun) {
    Settings().ads.eventThread = EventThread::Worker;
    Initialise();
    // Written by the handler on the worker and polled here on the main thread, so it has to be
    // atomic.
    std::atomic<int> reached{0};
    // Added before the counting handler, so reached can become 1 only if the exception does not
    // stop the handlers that follow.
    Ads().Interstitial.OnAdLoadedEvent.Add(
        [](const std::string&, const AdInfo&) { throw std::runtime_error("boom"); });
    Ads().Interstitial.OnAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { ++reached; });
    Ads().LoadInterstitial("i");
    ASSERT_TRUE(StepUntil([&] { return reached.load() == 1; }));
    bool logged = false;
    for (const auto& w : Warnings())
        logged = logged || w.find("boom") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(AdMediationTest, EngineGoesAwayWithWorkerEventsInFlight) {
    Settings().ads.eventThread = EventThread::Worker;
    Settings().ads.loadLatency = 0.f;
    Initialise();
    std::atomic<int> loaded{0};
    Ads().Interstitial.OnAdLoadedEvent.Add([&](const std::string&, const AdInfo&) {
        // Slows each handler down so that the 50 loads are likely to leave events waiting when the
        // engine is torn down.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ++loaded;
    });
    for (int i = 0; i < 50; ++i)
        Ads().LoadInterstitial("u" + std::to_string(i));
    Host().Step(2);
    host.reset();
    engine.reset();  // joins the worker; must neither hang nor touch freed state
    // How many handlers ran before the teardown depends on timing, so only the upper bound can be
    // checked: one event for each of the 50 loads.
    EXPECT_LE(loaded.load(), 50);
}

}  // namespace
