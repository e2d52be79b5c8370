/*
 * Tests how app-open ads are loaded, shown and held for the next return to the foreground. Each
 * test sets the unit ids and the SDK's behaviour first, starts the service, then steps frames and
 * compares the SDK's view (ad on screen, load requests per unit) with the flags on the service and
 * its OpenApp(). The first ad shows as soon as it has loaded; its dismissal triggers the next
 * load, and that ad waits until the app state goes to background and back. CanShow is the switch
 * through which the ads client holds off one such return.
 */
#include "AdsFixture.h"
#include "framework/ads/AdmobOpenApp.h"

using namespace engine;
using AdsClient::Admob::AdmobOpenApp;

namespace {

class AdsAppOpenTest : public AdsFixture {
protected:
    // The ids are set after the base SetUp has saved the old list, so the base TearDown can put
    // that list back.
    void SetUp() override {
        AdsFixture::SetUp();
        AppConfig::AdmobOpenAppIds = {"unit-1", "unit-2", "unit-3"};
    }
    AppOpenAds& Sdk2() { return AppOpenAds::Get(); }
    AdmobAppOpenService* StartService() {
        AdmobAppOpenService* service = AdmobAppOpenService::Instance();
        // After this one step the load of the first unit is under way, which OneLoadAtATime relies
        // on.
        Step();
        return service;
    }
    // Lets the first ad show and close, then waits for the next one to be held.
    AdmobAppOpenService* StartWithAHeldAd() {
        AdmobAppOpenService* service = StartService();
        EXPECT_TRUE(StepUntil([&] { return Sdk2().IsShowingAd(); }));
        // Waits for the SDK's ad to be gone, the next ad to be held and the service's own showing
        // flag to be down, so that a return sent afterwards meets a settled state.
        EXPECT_TRUE(StepUntil([&] {
            return !Sdk2().IsShowingAd() && service->OpenApp()->IsAdAvailable() &&
                   !service->OpenApp()->IsShowingAd();
        }));
        return service;
    }
    // Steps 6 frames after each notice, so the service has handled it, and the SDK has reported
    // any ad it shows, before the caller checks.
    void ReturnToForeground() {
        Sdk2().NotifyAppState(AppState::Background);
        StepSeconds(0.1f);
        Sdk2().NotifyAppState(AppState::Foreground);
        StepSeconds(0.1f);
    }
};

TEST_F(AdsAppOpenTest, TheFirstAdShowsAtOnceAndADismissalLoadsTheNext) {
    AdmobAppOpenService* service = StartService();
    ASSERT_TRUE(StepUntil([&] { return Sdk2().IsShowingAd(); }));
    EXPECT_TRUE(service->OpenApp()->IsFirstTimeShowingAd);
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), 1);
    ASSERT_TRUE(StepUntil(
        [&] { return !service->OpenApp()->IsShowingAd() && service->OpenApp()->IsAdAvailable(); }));
    // One load at start-up and one after the dismissal.
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), 2);
    StepSeconds(0.5f);
    EXPECT_FALSE(Sdk2().IsShowingAd());  // later ads wait for a return
    ReturnToForeground();
    EXPECT_TRUE(Sdk2().IsShowingAd());
}

struct ForegroundCase {
    const char* name;
    bool canShow;
    double ageSeconds;  // how long the held ad has waited
    bool alreadyOnScreen;
    bool shown;
};

void PrintTo(const ForegroundCase& c, std::ostream* os) {
    *os << c.name;
}

class AdsAppOpenForeground : public AdsAppOpenTest,
                             public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(AdsAppOpenForeground, ShowsTheHeldAdUnlessHeldOffAndReArms) {
    const auto& c = GetParam();
    AdmobAppOpenService* service = StartWithAHeldAd();
    // One long frame ages the ad, where normal stepping to 14400 s would take 864000 frames.
    if (c.ageSeconds > 0) eng().Frame(static_cast<float>(c.ageSeconds));
    // The first return puts the held ad up; the one under test then arrives while it is still
    // showing.
    if (c.alreadyOnScreen) {
        ReturnToForeground();
        ASSERT_TRUE(Sdk2().IsShowingAd());
    }
    // Counted after the ageing and any earlier return, so that only the return under test is
    // measured.
    int loads = Sdk2().LoadRequests("unit-1");
    service->CanShow = c.canShow;
    ReturnToForeground();
    // AlreadyOnScreen expects a visible ad although its own return shows none: the earlier ad
    // lasts 0.5 s and only about 0.3 s have passed.
    EXPECT_EQ(Sdk2().IsShowingAd(), c.shown || c.alreadyOnScreen);
    // A held-off return uses up the hold and sets CanShow back to true, so it skips one return and
    // no more.
    EXPECT_TRUE(service->CanShow);
    // A return never starts a load, and nothing failed to present.
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), loads);
    EXPECT_FALSE(Logged(LogLevel::Info, "Failed to present"));
    if (!c.canShow && !c.alreadyOnScreen) {
        ReturnToForeground();  // the next return shows it
        EXPECT_TRUE(Sdk2().IsShowingAd());
    }
}

// The age limit is four hours: 14340 s still shows and 14400 s does not. The 60 s of slack covers
// the frames stepped before the return.
const ForegroundCase FOREGROUND_CASES[] = {
    {"Fresh", true, 0, false, true},
    {"HeldOffByTheClient", false, 0, false, false},
    {"JustUnderFourHours", true, 4 * 3600.0 - 60, false, true},
    {"FourHoursOld", true, 4 * 3600.0, false, false},
    {"AlreadyOnScreen", true, 0, true, false},
};
INSTANTIATE_TEST_SUITE_P(Cases, AdsAppOpenForeground, ::testing::ValuesIn(FOREGROUND_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// A unit without an ad passes the turn to the next one in the list, and the first success ends the
// walk, so unit-3 is not asked.
TEST_F(AdsAppOpenTest, AFailingUnitGivesWayToTheNext) {
    Sdk().appOpen.failingUnits = {"unit-1"};
    AdmobAppOpenService* service = StartService();
    ASSERT_TRUE(StepUntil([&] { return Sdk2().IsShowingAd(); }));
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), 1);
    EXPECT_EQ(Sdk2().LoadRequests("unit-2"), 1);
    EXPECT_EQ(Sdk2().LoadRequests("unit-3"), 0);
    EXPECT_TRUE(Logged(LogLevel::Info, "Failed to load the ad. (reason: No fill.)"));
    EXPECT_TRUE(service->OpenApp()->IsFirstTimeShowingAd);
}

TEST_F(AdsAppOpenTest, TheFirstLoadCheckRetriesOnlyWhenNothingHasShown) {
    Sdk().appOpen.fill = FillMode::Never;
    AdmobAppOpenService* service = StartService();
    // The first-load check falls between 2.5 s and 3.5 s, so the counts on either side of it
    // separate the start-up pass from the check's own retry.
    StepSeconds(2.5f);
    EXPECT_EQ(Sdk2().LoadRequests("unit-3"), 1);  // all three failed; no retry of its own
    StepSeconds(1.f);
    EXPECT_TRUE(Logged(LogLevel::Error, "load first time app open ads"));
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), 2);
    EXPECT_FALSE(service->OpenApp()->IsFirstTimeShowingAd);
}

TEST_F(AdsAppOpenTest, TheFirstLoadCheckStartsNothingOnceAnAdHasShown) {
    StartService();
    // Long enough for the 0.5 s ad to close and for the check to run; the log line proves that it
    // did run, so the load count means something.
    StepSeconds(3.5f);
    EXPECT_TRUE(Logged(LogLevel::Error, "load first time app open ads"));
    // The start-up load and the one after the dismissal only.
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), 2);
}

TEST_F(AdsAppOpenTest, OneLoadAtATime) {
    AdmobAppOpenService* service = StartService();
    ASSERT_TRUE(service->OpenApp()->IsLoading());
    service->OpenApp()->LoadAd();
    service->OpenApp()->LoadAd();
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), 1);
}

// A load the SDK never answers gives up after a while, so the next load asks again.
TEST_F(AdsAppOpenTest, ALoadThatNeverAnswersIsGivenUpAndRetried) {
    // A latency of a million virtual seconds stands for an SDK that does not answer within the
    // test.
    Sdk().appOpen.loadLatency = 1e6f;
    AdmobAppOpenService* service = StartService();
    ASSERT_TRUE(service->OpenApp()->IsLoading());
    // The units are tried one after another and each may use up its whole timeout, so three
    // timeouts must pass, plus a second of margin.
    const float waitAll = 3 * static_cast<float>(AdmobOpenApp::LOAD_TIMEOUT_SECONDS) + 1.f;
    StepSeconds(waitAll);
    EXPECT_FALSE(service->OpenApp()->IsLoading());
    EXPECT_EQ(Sdk2().LoadRequests("unit-3"), 1);  // each unit had its turn
    // Taken after the service has given up, so that the new LoadAd must add exactly one request.
    int before = Sdk2().LoadRequests("unit-1");
    service->OpenApp()->LoadAd();
    Step();
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), before + 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "no answer"));
}

TEST_F(AdsAppOpenTest, ASecondShowBeforeTheAdReportsShowingDoesNothing) {
    AdmobAppOpenService* service = StartWithAHeldAd();
    int loads = Sdk2().LoadRequests("unit-1");
    // Both calls come in the same frame, before the SDK can report the ad as showing. Were the
    // second passed on, it would log a failed present or start another load.
    service->OpenApp()->ShowAdIfAvailable();
    service->OpenApp()->ShowAdIfAvailable();
    StepSeconds(0.2f);
    EXPECT_TRUE(Sdk2().IsShowingAd());
    EXPECT_FALSE(Logged(LogLevel::Info, "Failed to present"));
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), loads);
}

TEST_F(AdsAppOpenTest, NoUnitIdsMeansNoLoads) {
    // Undoes the ids from SetUp before the service starts.
    AppConfig::AdmobOpenAppIds.clear();
    AdmobAppOpenService* service = StartService();
    StepSeconds(3.5f);
    EXPECT_EQ(Sdk2().LoadRequests("unit-1"), 0);
    EXPECT_FALSE(service->OpenApp()->IsLoading());
    ReturnToForeground();
    EXPECT_FALSE(Sdk2().IsShowingAd());
}

// The ads client's own full-screen ad sends the app to the background and back: that return
// must not show an app-open ad over it.
TEST_F(AdsAppOpenTest, TheClientsRewardedAdSkipsTheReturnItCauses) {
    // An ad must already be held, or the missing app-open ad at the end would prove nothing about
    // the hold-off.
    AdmobAppOpenService* service = StartWithAHeldAd();
    MaxAdsClient* client = StartClient();
    ASSERT_TRUE(StepUntil([&] { return client->IsRewardedVideoReady(); }));
    bool answered = false;
    client->ShowRewardedVideo("GetMoreKeys", [&](ShowResult) { answered = true; });
    // The hold is set within the show call itself, before the app leaves the foreground; the
    // return then clears it, as the last check shows.
    EXPECT_FALSE(service->CanShow);
    ASSERT_TRUE(StepUntil([&] { return answered; }));
    StepSeconds(0.2f);
    EXPECT_FALSE(Sdk2().IsShowingAd());
    EXPECT_TRUE(service->CanShow);
}

}  // namespace
