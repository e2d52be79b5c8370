/*
 * Checks how the ads client drives each ad format over a simulated mediation SDK: retry waits, app
 * open ads, rewarded answers, the fallback between rewarded formats and the MRec view. A test
 * first sets which units fill and how a show ends, then starts the client and steps frames until a
 * request count, a view or an answer changes. Unit ids that differ from the defaults go onto the
 * client between Instance() and StartClient(). The rewarded tests are written once and run over
 * two trait types that tell them how to reach each format.
 */
#include <functional>
#include <string>
#include <vector>

#include "AdsFixture.h"

using namespace engine;

namespace {

class AdsWrapperTest : public AdsFixture {
protected:
    // Steps until the unit's next load request and returns when it came.
    double NextLoad(AdFormat format, const std::string& unit, int& seen) {
        // seen carries over between calls: each call leaves it at the new total, so the next one
        // waits for a further request. The returned time is that of the frame that noticed the
        // request, which is one reason the callers compare with a tolerance.
        EXPECT_TRUE(StepUntil([&] { return Mediation().LoadRequests(format, unit) > seen; }, 2000));
        seen = Mediation().LoadRequests(format, unit);
        return Now();
    }
};

TEST_F(AdsWrapperTest, FailedLoadsWaitTwoFourEightThenSixteen) {
    // Events on the main thread keep the timing of a worker thread out of the measured waits.
    Sdk().ads.eventThread = EventThread::Main;
    const std::string unit = AppConfig::InterstitialAdUnitId;
    Sdk().ads.noFillUnits.push_back(unit);
    // A zero cooldown lets the later ShowInterstitial pass however recent the last load is.
    SetRemote({{"cappingtimeinter", "0"}});
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    int seen = 0;
    double last = NextLoad(AdFormat::Interstitial, unit, seen);
    // A failure arrives one load latency after its request and the wait starts there, so the gap
    // between two requests is latency plus wait.
    const double latency = Sdk().ads.loadLatency;
    // The repeated 16 shows that the doubling stops: the fifth wait is not 32.
    for (double want : {2.0, 4.0, 8.0, 16.0, 16.0}) {
        double at = NextLoad(AdFormat::Interstitial, unit, seen);
        EXPECT_NEAR(at - last - latency, want, 0.1);
        last = at;
    }
    // It fills now; once it has closed, the next failure waits 2 s again.
    Sdk().ads.noFillUnits.clear();
    ASSERT_TRUE(StepUntil([&] { return client->IsInterstitialLoaded(); }, 2000));
    // The load that filled is counted here already, so the NextLoad below waits for the reload
    // after the close.
    seen = Mediation().LoadRequests(AdFormat::Interstitial, unit);
    EXPECT_FALSE(client->LoadInterstitial());  // a loaded one waits
    // The unit stops filling only after an ad has loaded, so the show still works and just its
    // reload fails.
    Sdk().ads.noFillUnits.push_back(unit);
    client->ShowInterstitial("EndLevel");
    ASSERT_TRUE(Mediation().IsShowingFullScreenAd());
    last = NextLoad(AdFormat::Interstitial, unit, seen);
    // The previous request was the reload after the close and this one is its retry. A wait of 2 s
    // rather than 16 proves that the successful load reset the series.
    double at = NextLoad(AdFormat::Interstitial, unit, seen);
    EXPECT_NEAR(at - last - latency, 2.0, 0.1);
}

TEST_F(AdsWrapperTest, RetryWaitsStandStillAtTimeScaleZero) {
    const std::string unit = AppConfig::RewardedAdUnitId;
    Sdk().ads.noFillUnits.push_back(unit);
    StartAppOpenServiceOff();
    StartClient();
    int seen = 0;
    NextLoad(AdFormat::Rewarded, unit, seen);
    StepSeconds(0.3f);  // the failure has been handled and its wait has begun
    eng().timeScale = 0.f;
    // 5 s is well over the first wait of 2 s, so a wait that ignored the time scale would have run
    // out and sent a request.
    StepSeconds(5.f);
    EXPECT_EQ(Mediation().LoadRequests(AdFormat::Rewarded, unit), seen);
    eng().timeScale = 1.f;
    // The wait resumes where it stood: 0.3 + 2.2 = 2.5 s of running time covers the load latency
    // and the 2 s wait. The next wait lasts 4 s and cannot end yet, hence exactly one more
    // request.
    StepSeconds(2.2f);
    EXPECT_EQ(Mediation().LoadRequests(AdFormat::Rewarded, unit), seen + 1);
}

TEST_F(AdsWrapperTest, TheMediationAppOpenAdShowsItselfOnlyTheFirstTime) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = MaxAdsClient::Instance();
    client->AppOpenUnitId = "00000000000000d4";  // set before its first frame, as in a scene
    StartClient();
    ASSERT_TRUE(StepUntil([&] { return Mediation().IsShowingFullScreenAd(); }));
    EXPECT_EQ(Mediation().ShowingAdUnitId(), client->AppOpenUnitId);
    // It closes and the next one loads; that one waits for a resume.
    ASSERT_TRUE(StepUntil([&] {
        return !Mediation().IsShowingFullScreenAd() &&
               Mediation().IsAppOpenAdReady(client->AppOpenUnitId);
    }));
    // Gives an unwanted second show time to appear before it is ruled out.
    StepSeconds(0.5f);
    EXPECT_FALSE(Mediation().IsShowingFullScreenAd());
    // false reports a resume, and this is what shows the ad that was ready all along.
    client->OnApplicationPause(false);
    EXPECT_TRUE(Mediation().IsShowingFullScreenAd());
}

// ---- The rewarded pattern, once over each rewarded format.

// What sets each rewarded format apart, as the client reaches it.
struct RewardedFormat {
    static constexpr AdFormat FORMAT = AdFormat::Rewarded;
    static constexpr const char* SHOW_EVENT = "monetize_show_video_reward";
    static constexpr const char* LOG_NAME = "Rewarded ad";
    // Whether a finished load of this format sets LastTimeShowed, the clock of the interstitial
    // cooldown.
    static constexpr bool LOAD_RESTARTS_COOLDOWN = true;
    static void Configure(MaxAdsClient*) {}
    // Read from the client, so it must be called after Configure to give the id under test.
    static std::string Unit(MaxAdsClient* c) { return c->RewardedAdUnitId; }
    static void Show(MaxAdsClient* c, const std::string& placement,
                     std::function<void(ShowResult)> onRewarded) {
        c->ShowRewardedVideo(placement, std::move(onRewarded));
    }
};

// The typed tests reach these members through F, so both trait types must offer the same names and
// signatures.
struct RewardedInterstitialFormat {
    static constexpr AdFormat FORMAT = AdFormat::RewardedInterstitial;
    static constexpr const char* SHOW_EVENT = "monetize_show_interstitial_reward";
    static constexpr const char* LOG_NAME = "Rewarded interstitial ad";
    static constexpr bool LOAD_RESTARTS_COOLDOWN = false;
    // Set before the client's first frame, as a scene would; the rewarded unit stays empty so
    // that only this format's loads could move the cooldown.
    static void Configure(MaxAdsClient* c) {
        c->RewardedInterstitialAdUnitId = "00000000000000e7";
        // Must stay equal to the string that Start() puts into noFillUnits, or the rewarded format
        // would fill and move the clock.
        c->RewardedAdUnitId = "rewarded-unit-that-never-fills";
    }
    static std::string Unit(MaxAdsClient* c) { return c->RewardedInterstitialAdUnitId; }
    static void Show(MaxAdsClient* c, const std::string& placement,
                     std::function<void(ShowResult)> onRewarded) {
        c->ShowRewardedInterstitialAd(placement, std::move(onRewarded));
    }
};

// The base class depends on F, so the typed test bodies must reach inherited members through
// this->; plain names are not looked up there.
template <class F>
class RewardedFormatTest : public AdsWrapperTest {
protected:
    MaxAdsClient* Start() {
        // The interstitial never loads: the cooldown clock moves only by the format under test.
        Sdk().ads.noFillUnits = {AppConfig::InterstitialAdUnitId, "rewarded-unit-that-never-fills"};
        StartAppOpenServiceOff();
        MaxAdsClient* client = MaxAdsClient::Instance();
        // Has to come after Instance() and before StartClient(), so that the client starts with
        // the ids of this format.
        F::Configure(client);
        return StartClient();
    }
    // Asks the mediation and not the client, so that one query serves both formats.
    bool Ready(MaxAdsClient* c) { return Mediation().IsReady(F::FORMAT, F::Unit(c)); }
};

using RewardedFormats = ::testing::Types<RewardedFormat, RewardedInterstitialFormat>;
TYPED_TEST_SUITE(RewardedFormatTest, RewardedFormats);

TYPED_TEST(RewardedFormatTest, AnswersEachOutcomeOnceAfterTheCallAndReloads) {
    using F = TypeParam;
    struct Case {
        const char* name;
        RewardedOutcome outcome;
        ShowResult answer;
    };
    const Case cases[] = {
        {"watched", RewardedOutcome::Watched, ShowResult::Finished},
        {"closed early", RewardedOutcome::Skipped, ShowResult::Skipped},
        {"display failed", RewardedOutcome::DisplayFailed, ShowResult::Failed},
        // The answer is settled at the close: a reward reported after it changes nothing.
        {"reward after the close", RewardedOutcome::RewardAfterHidden, ShowResult::Skipped},
    };
    MaxAdsClient* client = this->Start();
    const std::string unit = F::Unit(client);
    // Counts over the whole loop, since Sent returns the events of the earlier cases too.
    size_t shows = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        this->Sdk().ads.rewardedOutcome = c.outcome;
        ASSERT_TRUE(this->StepUntil([&] { return this->Ready(client); }));
        // Read once the ad is ready, so its own load is included and a higher number later means a
        // reload.
        const int loads = this->Mediation().LoadRequests(F::FORMAT, unit);
        std::vector<ShowResult> answers;
        // inCall stays true until Show returns, which lets the callback tell whether it ran inside
        // the call.
        bool inCall = true, answeredInCall = false;
        F::Show(client, "GetMoreLifes", [&](ShowResult r) {
            answers.push_back(r);
            answeredInCall = answeredInCall || inCall;
        });
        inCall = false;
        EXPECT_TRUE(this->StepUntil([&] { return !answers.empty(); }, 300));
        this->StepSeconds(0.5f);  // nothing more may come
        // Comparing the whole list checks value and number together: a second answer fails as
        // well.
        EXPECT_EQ(answers, std::vector<ShowResult>{c.answer});
        EXPECT_FALSE(answeredInCall);
        // The ad closed or failed: the next one is asked for at once.
        EXPECT_GT(this->Mediation().LoadRequests(F::FORMAT, unit), loads);
        auto sent = this->Sent(F::SHOW_EVENT);
        ASSERT_EQ(sent.size(), ++shows);
        EXPECT_EQ(sent.back()["parameters"]["location"], "GetMoreLifes");
    }
    // The console lines name the format.
    const std::string name = F::LOG_NAME;
    // Three of the four cases close an ad and one fails to display. Two report a reward, as the
    // one that comes after the close is logged too, although its answer stays Skipped.
    EXPECT_EQ(this->LogCount(name + " dismissed"), 3);
    EXPECT_EQ(this->LogCount(name + " failed to display with error code: "), 1);
    EXPECT_EQ(this->LogCount(name + " received reward"), 2);
}

TYPED_TEST(RewardedFormatTest, FailedLoadsWaitTwoFourEightThenSixteenAndASuccessResetsThem) {
    using F = TypeParam;
    this->Sdk().ads.eventThread = EventThread::Main;
    // Start() would not do here, because its list of units without fill leaves the tested unit
    // able to load.
    MaxAdsClient* client = MaxAdsClient::Instance();
    F::Configure(client);
    const std::string unit = F::Unit(client);
    this->Sdk().ads.noFillUnits = {unit};
    this->StartAppOpenServiceOff();
    this->StartClient();
    int seen = 0;
    double last = this->NextLoad(F::FORMAT, unit, seen);
    const double latency = this->Sdk().ads.loadLatency;
    for (double want : {2.0, 4.0, 8.0, 16.0, 16.0}) {
        double at = this->NextLoad(F::FORMAT, unit, seen);
        EXPECT_NEAR(at - last - latency, want, 0.1);
        last = at;
    }
    // It fills once; the ad is watched and the reload fails: that failure waits 2 s again.
    this->Sdk().ads.noFillUnits.clear();
    ASSERT_TRUE(this->StepUntil([&] { return this->Ready(client); }, 2000));
    seen = this->Mediation().LoadRequests(F::FORMAT, unit);
    // Replaced while a loaded ad is waiting: that one can still be shown, but the reload after it
    // fails.
    this->Sdk().ads.noFillUnits = {unit};
    // A null callback is allowed; the ad shows with nobody to answer.
    F::Show(client, "OpenGift", nullptr);
    ASSERT_TRUE(this->Mediation().IsShowingFullScreenAd());
    last = this->NextLoad(F::FORMAT, unit, seen);
    double at = this->NextLoad(F::FORMAT, unit, seen);
    EXPECT_NEAR(at - last - latency, 2.0, 0.1);
}

TYPED_TEST(RewardedFormatTest, OnlyTheRewardedLoadsRestartTheInterstitialCooldown) {
    using F = TypeParam;
    MaxAdsClient* client = this->Start();
    ASSERT_TRUE(this->StepUntil([&] { return this->Ready(client); }));
    this->StepSeconds(0.2f);  // the loaded event has been handled
    // The interstitial cannot fill here, so a value in the clock can only come from the format
    // under test: set for rewarded, still empty for rewarded interstitial.
    EXPECT_EQ(MaxAdsClient::LastTimeShowed.has_value(), F::LOAD_RESTARTS_COOLDOWN);
}

// ---- The client's way to the rewarded interstitial when no rewarded ad is ready.

struct FallbackCase {
    const char* name;
    bool rewardedFills;
    const char* rewardedInterstitialUnit;  // empty: the format is off
    bool rewardedInterstitialFills;
    AdFormat shown;  // Interstitial here: nothing shown
    // True when the answer must arrive before ShowRewardedVideo returns.
    bool answeredAtOnce;
    // True when CanShow of the app open service must be false right after the call.
    bool holdOff;
};

// googletest finds this function through the argument's namespace and prints the name in place of
// the raw bytes of the struct.
void PrintTo(const FallbackCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardedFallback : public AdsFixture, public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(RewardedFallback, ShowsTheRewardedInterstitialOnlyWhenItIsSetAndReady) {
    const auto& c = GetParam();
    // With no interstitial to load, a full screen ad seen below must be one of the two rewarded
    // formats.
    Sdk().ads.noFillUnits = {AppConfig::InterstitialAdUnitId};
    if (!c.rewardedFills) Sdk().ads.noFillUnits.push_back(AppConfig::RewardedAdUnitId);
    if (!c.rewardedInterstitialFills) Sdk().ads.noFillUnits.push_back(c.rewardedInterstitialUnit);
    AdmobAppOpenService* service = StartAppOpenServiceOff();
    MaxAdsClient* client = MaxAdsClient::Instance();
    client->RewardedInterstitialAdUnitId = c.rewardedInterstitialUnit;
    StartClient();
    StepSeconds(0.5f);  // every load has answered
    ASSERT_EQ(client->IsRewardedVideoReady(), c.rewardedFills);
    // Despite its name, the call tells whether such an ad is ready: false when the format is off
    // and also when its unit does not fill.
    ASSERT_EQ(client->IsRewardedInterstitialAdUnitId(),
              *c.rewardedInterstitialUnit && c.rewardedInterstitialFills);

    std::vector<ShowResult> answers;
    client->ShowRewardedVideo("GetMoreKeys", [&](ShowResult r) { answers.push_back(r); });
    // This and the next value are taken before any frame is stepped, since later frames deliver
    // the answer and close the ad.
    const bool answeredAtOnce = !answers.empty();
    const bool shown = Mediation().IsShowingFullScreenAd();
    EXPECT_EQ(!service->CanShow, c.holdOff);
    StepUntil([&] { return !answers.empty(); }, 300);

    EXPECT_EQ(answeredAtOnce, c.answeredAtOnce);
    EXPECT_EQ(shown, c.shown != AdFormat::Interstitial);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], shown ? ShowResult::Finished : ShowResult::Failed);
    // The event follows the format that was really shown: a fallback sends the interstitial reward
    // event, with the caller's placement, and no video event.
    EXPECT_EQ(Sent("monetize_show_video_reward").size(), c.shown == AdFormat::Rewarded ? 1u : 0u);
    auto fallback = Sent("monetize_show_interstitial_reward");
    ASSERT_EQ(fallback.size(), c.shown == AdFormat::RewardedInterstitial ? 1u : 0u);
    if (!fallback.empty()) {
        EXPECT_EQ(fallback[0]["parameters"]["location"], "GetMoreKeys");
    }
}

// A ready rewarded ad wins even when the fallback is ready too. With neither ready, the request
// fails inside the call. Among these rows only the shown rewarded ad holds the app open ad back;
// the shown fallback does not.
const FallbackCase FALLBACK_CASES[] = {
    {"RewardedReady", true, "00000000000000e7", true, AdFormat::Rewarded, false, true},
    {"FallbackReady", false, "00000000000000e7", true, AdFormat::RewardedInterstitial, false,
     false},
    {"FallbackNotReady", false, "00000000000000e7", false, AdFormat::Interstitial, true, false},
    {"FallbackOff", false, "", true, AdFormat::Interstitial, true, false},
};
// The case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, RewardedFallback, ::testing::ValuesIn(FALLBACK_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The MRec view.

TEST_F(AdsWrapperTest, TheMRecViewIsMadeHiddenOnlyWithAUnitAndTogglesWithoutTheSwitch) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = MaxAdsClient::Instance();
    client->MRecAdUnitId = "00000000000000f2";
    StartClient();
    // Looks the view up anew at each use, so that no check reads an earlier state.
    auto view = [&] { return Mediation().ViewOf(AdFormat::MRec, client->MRecAdUnitId); };
    EXPECT_TRUE(view().created);
    EXPECT_FALSE(view().visible);
    EXPECT_EQ(view().position, AdViewPosition::BottomCenter);
    ASSERT_TRUE(StepUntil([&] { return view().loaded; }));
    // The remote switch gates the banner, not the MRec.
    SetRemote({{"isturnonads", "false"}});
    client->ToggleMRec(true);
    EXPECT_TRUE(view().visible);
    ASSERT_TRUE(StepUntil([&] { return !Sent("ad_impression_zephyl").empty(); }));
    EXPECT_EQ(Sent("ad_impression_zephyl")[0]["parameters"]["ad_format"], "mrec");
    client->ToggleMRec(false);
    EXPECT_FALSE(view().visible);
    // Exactly one line each also rules out a handler that was attached twice.
    EXPECT_EQ(LogCount("MRec ad loaded"), 1);
    EXPECT_EQ(LogCount("MRec ad revenue paid"), 1);
}

TEST_F(AdsWrapperTest, WithoutAnMRecUnitToggleMRecDoesNothing) {
    StartAppOpenServiceOff();
    MaxAdsClient* client = StartClient();
    // The test rests on the client having no MRec unit by default, so that is checked first.
    ASSERT_TRUE(client->MRecAdUnitId.empty());
    client->ToggleMRec(true);
    EXPECT_FALSE(Mediation().ViewOf(AdFormat::MRec, "").created);
    EXPECT_EQ(LogCount("MRec"), 0);  // not even a view shown before it was made
}

}  // namespace
