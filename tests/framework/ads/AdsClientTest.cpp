/*
 * Checks the ads client from the caller's side: what lets an interstitial through, how each
 * rewarded request is answered, when the banner shows, which events are sent and how queued
 * routines run. The table tests set remote values and the simulated SDK, start the client, wait
 * for the loads and then make one call. Its effects are read from the mediation, the app open
 * service and the sent events. The static LastTimeShowed ties the formats together: a rewarded
 * load sets it, and the interstitial cooldown counts from it.
 */
#include <atomic>
#include <optional>
#include <thread>

#include "AdsFixture.h"
#include "platform/async/RoutineRunner.h"

using namespace engine;

namespace {

class AdsClientTest : public AdsFixture {};

// The first four values after the name set up the switch, the clock, the cooldown and the fill;
// the last three are what the call must cause.
struct InterstitialGateCase {
    const char* name;
    bool adsOn;
    double secondsSinceLoad;  // negative: nothing has loaded yet
    // Cooldown in seconds, handed to the client as the remote value cappingtimeinter.
    int cap;
    bool interstitialLoaded;
    bool shown;
    // Whether CanShow of the app open service must be false after the call.
    bool holdOff;
    bool eventSent;
};

// Lets googletest print the case by name when it fails.
void PrintTo(const InterstitialGateCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsInterstitialGate : public AdsFixture,
                            public ::testing::WithParamInterface<InterstitialGateCase> {};

TEST_P(AdsInterstitialGate, ShowsOnlyPastTheSwitchTheCooldownAndALoadedAd) {
    const auto& c = GetParam();
    SetRemote(
        {{"isturnonads", c.adsOn ? "true" : "false"}, {"cappingtimeinter", std::to_string(c.cap)}});
    if (!c.interstitialLoaded) Sdk().ads.noFillUnits.push_back(AppConfig::InterstitialAdUnitId);
    // A rewarded load starts the clock, so that unit must not fill if the clock is to stay empty.
    if (c.secondsSinceLoad < 0) Sdk().ads.noFillUnits.push_back(AppConfig::RewardedAdUnitId);
    AdmobAppOpenService* service = StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    if (c.secondsSinceLoad >= 0) {
        ASSERT_TRUE(StepUntil([&] { return MaxAdsClient::LastTimeShowed.has_value(); }));
        // Loads still under way come in first, so that no rewarded load restarts the clock during
        // the wait and the call finds its ads ready.
        StepUntil([&] {
            return client->IsRewardedVideoReady() &&
                   (!c.interstitialLoaded || client->IsInterstitialLoaded());
        });
        // The steps so far have used up part of the time, so only the rest is waited: with 20.5 s
        // wanted and 0.2 s gone, that is 20.3 s.
        double wait = c.secondsSinceLoad - (Now() - *MaxAdsClient::LastTimeShowed);
        // One long frame covers the rest. In the CapZero case the rest is zero or negative and no
        // frame is needed.
        if (wait > 0) eng().Frame(static_cast<float>(wait));
    } else {
        StepSeconds(0.5f);
        ASSERT_FALSE(MaxAdsClient::LastTimeShowed.has_value());
    }
    ASSERT_EQ(client->IsInterstitialLoaded(), c.interstitialLoaded);
    // Must be true beforehand, or a false after the call would not show that the call caused it.
    ASSERT_TRUE(service->CanShow);

    client->ShowInterstitial("Fall");

    EXPECT_EQ(Mediation().IsShowingFullScreenAd(), c.shown);
    EXPECT_EQ(!service->CanShow, c.holdOff);
    auto events = Sent("monetize_show_interstitial_normal");
    ASSERT_EQ(events.size(), c.eventSent ? 1u : 0u);
    if (c.eventSent) {
        EXPECT_EQ(events[0]["parameters"]["location"], "Fall");
    }
}

// Against a cap of 20, 10 s is too early and 20.5 s is enough; a cap of 30 stops 25 s, and a cap
// of 0 stops nothing. When nothing has loaded yet, the cooldown lets the request through: it holds
// the app open ad back although no interstitial is ready, and sends no event.
const InterstitialGateCase GATE_CASES[] = {
    {"SwitchOff", false, 30, 20, true, false, false, false},
    {"TenSecondsAfterTheLoad", true, 10, 20, true, false, false, false},
    {"PastTheDefaultCap", true, 20.5, 20, true, true, true, true},
    {"RemoteCapLonger", true, 25, 30, true, false, false, false},
    {"CapZero", true, 0, 0, true, true, true, true},
    {"NeverLoadedPassesTheCooldown", true, -1, 20, false, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, AdsInterstitialGate, ::testing::ValuesIn(GATE_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsClientTest, ARewardedLoadRestartsTheInterstitialCooldown) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    ASSERT_TRUE(StepUntil([&] { return BothLoaded(client); }));
    // 25 s is past the default cooldown of 20 s, so the refusal further down can only come from
    // the rewarded reload.
    eng().Frame(25.f);
    // The rewarded ad is watched and reloads: the cooldown counts from that load.
    client->ShowRewardedVideo("OpenGift", nullptr);
    // Kept to tell the reload from the earlier load: the clock must move beyond this value.
    double before = *MaxAdsClient::LastTimeShowed;
    ASSERT_TRUE(StepUntil([&] {
        return !Mediation().IsShowingFullScreenAd() && *MaxAdsClient::LastTimeShowed > before &&
               client->IsRewardedVideoReady();
    }));
    client->ShowInterstitial("EndLevel");
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());
    // Just past the 20 s default, counted from the reload, so the same request now passes.
    eng().Frame(20.5f);
    client->ShowInterstitial("EndLevel");
    EXPECT_TRUE(Mediation().IsShowingFullScreenAd());
}

// The switch, fill, outcome and event thread go in; the answer, its timing and the hold-off come
// out.
struct RewardedCase {
    const char* name;
    bool adsOn;
    FillMode fill;
    RewardedOutcome outcome;
    EventThread thread;
    std::optional<ShowResult> answer;  // none: no answer at all
    // Set only for the request that finds no ad ready; an ad that was shown is answered later.
    bool answeredInTheCall;
    bool holdOff;
};

void PrintTo(const RewardedCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsRewardedOutcome : public AdsFixture, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdsRewardedOutcome, AnswersOnceOnTheMainThread) {
    const auto& c = GetParam();
    SetRemote({{"isturnonads", c.adsOn ? "true" : "false"}});
    Sdk().ads.fill = c.fill;
    Sdk().ads.rewardedOutcome = c.outcome;
    Sdk().ads.eventThread = c.thread;
    AdmobAppOpenService* service = StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    // Without fill no ad ever gets ready, and this wait would fail the test.
    if (c.fill == FillMode::Always) {
        ASSERT_TRUE(StepUntil([&] { return client->IsRewardedVideoReady(); }));
    }
    // Read after the ad is ready, so a higher number later can only be a further request.
    int loadsBefore = Mediation().LoadRequests(AdFormat::Rewarded, client->RewardedAdUnitId);

    std::vector<ShowResult> answers;
    bool offMainThread = false;
    // The callback compares its own thread with this one, as the SDK may raise its events on a
    // worker.
    auto mainThread = std::this_thread::get_id();
    bool inCall = true;
    bool answeredInCall = false;
    client->ShowRewardedVideo("GetMoreLifes", [&](ShowResult r) {
        answers.push_back(r);
        // Once set, the two flags stay set, so a later proper answer cannot hide a bad one.
        offMainThread = offMainThread || std::this_thread::get_id() != mainThread;
        answeredInCall = answeredInCall || inCall;
    });
    inCall = false;
    EXPECT_EQ(!service->CanShow, c.holdOff);

    // Not asserted, because with the switch off no answer comes and the wait runs to its limit.
    StepUntil([&] { return !answers.empty(); }, 300);
    StepSeconds(0.5f);  // nothing more may come
    if (!c.answer) {
        EXPECT_TRUE(answers.empty());
        return;
    }
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], *c.answer);
    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(answeredInCall, c.answeredInTheCall);
    // In this table holdOff also marks the rows in which an ad was started, and only those must be
    // followed by a new load.
    if (c.holdOff) {
        // The ad closed or failed: the next one is being loaded.
        EXPECT_GT(Mediation().LoadRequests(AdFormat::Rewarded, client->RewardedAdUnitId),
                  loadsBefore);
    }
}

// SwitchOff gives no answer at all, not even Failed, while NoAdReady gives Failed before the call
// returns. The watched case runs with both event threads, since the answer must reach the main
// thread either way.
const RewardedCase REWARDED_CASES[] = {
    {"SwitchOff", false, FillMode::Always, RewardedOutcome::Watched, EventThread::Worker,
     std::nullopt, false, false},
    {"NoAdReady", true, FillMode::Never, RewardedOutcome::Watched, EventThread::Worker,
     ShowResult::Failed, true, false},
    {"WatchedWorker", true, FillMode::Always, RewardedOutcome::Watched, EventThread::Worker,
     ShowResult::Finished, false, true},
    {"WatchedMain", true, FillMode::Always, RewardedOutcome::Watched, EventThread::Main,
     ShowResult::Finished, false, true},
    {"Skipped", true, FillMode::Always, RewardedOutcome::Skipped, EventThread::Worker,
     ShowResult::Skipped, false, true},
    {"DisplayFailed", true, FillMode::Always, RewardedOutcome::DisplayFailed, EventThread::Worker,
     ShowResult::Failed, false, true},
    // The answer is settled at the close: a reward reported after it changes nothing.
    {"RewardReportedAfterTheClose", true, FillMode::Always, RewardedOutcome::RewardAfterHidden,
     EventThread::Worker, ShowResult::Skipped, false, true},
};
INSTANTIATE_TEST_SUITE_P(Cases, AdsRewardedOutcome, ::testing::ValuesIn(REWARDED_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsClientTest, EachRewardedRequestGetsItsOwnSingleAnswer) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->IsRewardedVideoReady(); }));
    std::vector<ShowResult> first, second, third;
    client->ShowRewardedVideo("GetMoreLifes", [&](ShowResult r) { first.push_back(r); });
    // While the first ad is on screen no ad is ready: that request fails at once.
    client->ShowRewardedVideo("OpenGift", [&](ShowResult r) { second.push_back(r); });
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    // A busy queue holds the first answer back until the next ad is already on screen.
    auto idle = []() -> Routine { co_return; };
    // The queue starts one routine per frame, so 120 idle ones keep an answer queued behind them
    // waiting for about 120 frames.
    for (int i = 0; i < 120; ++i)
        client->Enqueue(idle());
    ASSERT_TRUE(StepUntil(
        [&] { return !Mediation().IsShowingFullScreenAd() && client->IsRewardedVideoReady(); }));
    // Confirms the overlap: had the first answer come out already, the next request could not get
    // mixed up with it.
    ASSERT_TRUE(first.empty());
    Sdk().ads.showSeconds = 5.f;  // still on screen when the first answer comes out
    // If the client kept a single callback for all requests, this one would replace the first, and
    // the first request would go without its answer.
    client->ShowRewardedVideo("GetMoreKeys", [&](ShowResult r) { third.push_back(r); });
    StepUntil([&] { return !first.empty() && !third.empty(); }, 1000);
    // Leaves time for a surplus answer, which the exact lists below would reveal.
    StepSeconds(1.f);
    EXPECT_EQ(first, std::vector<ShowResult>{ShowResult::Finished});
    EXPECT_EQ(second, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_EQ(third, std::vector<ShowResult>{ShowResult::Finished});
}

TEST_F(AdsClientTest, RevenueGoesToAnalyticsWithTheFormatInLowerCase) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->IsRewardedVideoReady(); }));
    client->ShowRewardedVideo("OpenGift", nullptr);
    // Waited for, as the revenue event may come some frames after the show.
    ASSERT_TRUE(StepUntil([&] { return !Sent("ad_impression_zephyl").empty(); }));
    auto p = Sent("ad_impression_zephyl")[0]["parameters"];
    EXPECT_EQ(p["ad_platform"], "max");
    EXPECT_EQ(p["ad_source"], "SimulatedNetwork");
    EXPECT_EQ(p["ad_format"], "rewarded");
    EXPECT_EQ(p["currency"], "USD");
    EXPECT_DOUBLE_EQ(p["value"].get<double>(), 0.002);
    // The show event is sent once even though the request had no callback.
    EXPECT_EQ(Sent("monetize_show_video_reward").size(), 1u);
}

TEST_F(AdsClientTest, BeforeTheSdkIsReady) {
    StartAppOpenServiceOff();
    // The client exists but has not been started, so nothing is initialized or loaded yet.
    MaxAdsClient* client = MaxAdsClient::Instance();
    bool failedAtOnce = false;
    client->ShowRewardedVideo("GetMoreLifes",
                              [&](ShowResult r) { failedAtOnce = r == ShowResult::Failed; });
    // Read without stepping a frame, so the callback must have run inside the call.
    EXPECT_TRUE(failedAtOnce);
    EXPECT_FALSE(client->LoadInterstitial());
    client->ShowInterstitial("Fall");
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());
    // The banner asked for now shows once the SDK is up.
    client->ToggleBanner(true);
    StartClient();
    auto view = Mediation().ViewOf(AdFormat::Banner, client->BannerAdUnitId);
    EXPECT_TRUE(view.visible);
    EXPECT_EQ(view.position, AdViewPosition::BottomCenter);
    // An alpha of 0 makes the banner's background fully transparent.
    EXPECT_FLOAT_EQ(view.backgroundColor.a, 0.f);
}

TEST_F(AdsClientTest, AReadyRewardedAdWithoutItsWrapperFailsAtOnce) {
    StartAppOpenServiceOff();
    // Something else started the SDK and loaded the unit, so no ready report reaches the client.
    Mediation().InitializeSdk();
    ASSERT_TRUE(StepUntil([&] { return Mediation().IsInitialized(); }));
    // Requested from the mediation directly: the ad gets ready without the client having asked for
    // it.
    Mediation().LoadRewardedAd(AppConfig::RewardedAdUnitId);
    MaxAdsClient* client = MaxAdsClient::Instance();
    ASSERT_TRUE(StepUntil([&] { return client->IsRewardedVideoReady(); }));
    std::vector<ShowResult> answers;
    client->ShowRewardedVideo("GetMoreLifes", [&](ShowResult r) { answers.push_back(r); });
    // Being ready is not enough to show. The caller still gets Failed inside the call instead of
    // waiting for an answer that would never come.
    EXPECT_EQ(answers, std::vector<ShowResult>{ShowResult::Failed});
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());
}

TEST_F(AdsClientTest, TheSwitchStopsShowingTheBannerButNotHidingIt) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    // A started client keeps the banner hidden until ToggleBanner asks for it.
    EXPECT_FALSE(Mediation().ViewOf(AdFormat::Banner, client->BannerAdUnitId).visible);
    client->ToggleBanner(true);
    EXPECT_TRUE(Mediation().ViewOf(AdFormat::Banner, client->BannerAdUnitId).visible);
    // Turned off while the banner is on screen. If the switch blocked hiding as well, the banner
    // could no longer be removed.
    SetRemote({{"isturnonads", "false"}});
    client->ToggleBanner(false);
    EXPECT_FALSE(Mediation().ViewOf(AdFormat::Banner, client->BannerAdUnitId).visible);
    client->ToggleBanner(true);
    EXPECT_FALSE(Mediation().ViewOf(AdFormat::Banner, client->BannerAdUnitId).visible);
}

TEST_F(AdsClientTest, QueuedRoutinesStartOnePerFrameOldestFirst) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    std::vector<std::pair<int, int64_t>> started;
    // A coroutine lambda reaches its captures through the closure object, so routine must stay
    // alive until the last queued one has run. n is a parameter and is copied into the coroutine's
    // own frame.
    auto routine = [&](int n) -> Routine {
        started.emplace_back(n, eng().frameCount());
        co_return;
    };
    client->Enqueue(routine(1));
    client->Enqueue(routine(2));
    // Enqueue is called from another thread, and the join right after it makes the order certain:
    // 3 stands behind 1 and 2.
    std::thread other([&] { client->Enqueue(routine(3)); });
    other.join();
    // Three routines need three frames, so four leave one to spare.
    Step(4);
    ASSERT_EQ(started.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(started[i].first, i + 1);
        // If the first starts in frame f, the others must start in f + 1 and f + 2.
        EXPECT_EQ(started[i].second, started[0].second + i);
    }
}

TEST_F(AdsClientTest, CapsAreNeverSetAndAResumeWithoutAnAppOpenUnitDoesNothing) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    for (const char* p : {"Fall", "GetMoreLifes", ""}) {
        EXPECT_FALSE(client->IsInterstitialPlacementCapped(p));
        EXPECT_FALSE(client->IsRewardedVideoPlacementCapped(p));
    }
    // A resume with no app open unit set must neither request nor show an ad.
    client->OnApplicationPause(false);
    EXPECT_EQ(Mediation().LoadRequests(AdFormat::AppOpen, ""), 0);
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());
}

}  // namespace
