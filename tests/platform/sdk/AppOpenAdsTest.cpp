/*
 * Loads app open ads through AppOpenAds, shows them and records the callbacks they raise. Load
 * turns the asynchronous callback into a plain Answer that the tests can inspect, and Settings()
 * scripts the fill, the failing units, the event thread and the paid value. Handlers are added
 * after loading and before Show, so no event is missed. The last test leaves ads aside and checks
 * the notifier for the app's state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SdkTestFixture.h"
#include "platform/sdk/AppOpenAds.h"

using namespace engine;

namespace {

class AppOpenAdsTest : public SdkTest {
protected:
    AppOpenAds& Ads() {
        Engine();
        return AppOpenAds::Get();
    }
    // Loads one unit and waits for the single answer.
    struct Answer {
        std::shared_ptr<AppOpenAd> ad;
        std::optional<AppOpenAdError> error;
        bool onMain = false;
        int calls = 0;
    };
    Answer Load(const std::string& unit) {
        // The callback shares ownership of the answer and the flag, so both stay alive for a
        // callback that comes after the wait has run out.
        auto answer = std::make_shared<Answer>();
        auto done = std::make_shared<std::atomic<int>>(0);
        Ads().LoadAd(
            unit, ScreenOrientation::Portrait, AdRequest{},
            [this, answer, done](std::shared_ptr<AppOpenAd> ad, std::optional<AppOpenAdError> e) {
                answer->ad = std::move(ad);
                answer->error = std::move(e);
                answer->onMain = OnMainThread();
                answer->calls++;
                // Stored last: the other fields are plain, and the waiting thread reads them once
                // it has seen the 1.
                done->store(1);
            });
        EXPECT_TRUE(StepUntil([&] { return done->load() == 1; }));
        // Steps a little longer so that a wrong second callback would still arrive and be counted
        // in calls.
        StepSeconds(0.1f);
        return *answer;
    }
};

// A scripted load and its result. A unit in failingUnits gets an error even with the fill mode
// Always, as the row FailingUnitMain shows.
struct LoadCase {
    const char* name;
    FillMode fill;
    std::vector<std::string> failingUnits;
    EventThread thread;
    bool filled;
};
class AppOpenLoadTable : public AppOpenAdsTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(AppOpenLoadTable, AnswersOnceWithAnAdOrAnError) {
    const LoadCase& c = GetParam();
    Settings().appOpen.fill = c.fill;
    Settings().appOpen.failingUnits = c.failingUnits;
    Settings().appOpen.eventThread = c.thread;
    Answer a = Load("unit-1");
    EXPECT_EQ(a.calls, 1);
    // Exactly one of ad and error must be set, so both are compared with the same flag.
    EXPECT_EQ(a.ad != nullptr, c.filled);
    EXPECT_EQ(a.error.has_value(), !c.filled);
    if (a.error) {
        EXPECT_FALSE(a.error->GetMessage().empty());
    }
    EXPECT_EQ(a.onMain, c.thread == EventThread::Main);
}

INSTANTIATE_TEST_SUITE_P(
    Loads, AppOpenLoadTable,
    ::testing::Values(
        LoadCase{"FillMain", FillMode::Always, {}, EventThread::Main, true},
        LoadCase{"FillWorker", FillMode::Always, {}, EventThread::Worker, true},
        LoadCase{"NeverWorker", FillMode::Never, {}, EventThread::Worker, false},
        LoadCase{"FailingUnitMain", FillMode::Always, {"unit-1"}, EventThread::Main, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AppOpenAdsTest, ShownAdRaisesItsEventsAndClosesByItself) {
    // Events on the main thread arrive while the host steps, so the handlers can fill a plain
    // vector without a lock.
    Settings().appOpen.eventThread = EventThread::Main;
    Settings().appOpen.showSeconds = 1.f;
    Settings().appOpen.currencyCode = "EUR";
    Settings().appOpen.paidValueMicros = 4200;
    Answer a = Load("unit");
    ASSERT_TRUE(a.ad);
    std::vector<std::string> events;
    a.ad->OnAdFullScreenContentOpened.Add([&] { events.push_back("opened"); });
    a.ad->OnAdImpressionRecorded.Add([&] { events.push_back("impression"); });
    a.ad->OnAdPaid.Add([&](const AdValue& v) {
        events.push_back("paid " + v.currencyCode + " " + std::to_string(v.value));
    });
    a.ad->OnAdFullScreenContentClosed.Add([&] { events.push_back("closed"); });

    a.ad->Show();
    // The game is paused from Show until the ad closes, and the ad already refuses to be shown
    // again.
    EXPECT_TRUE(Engine().paused);
    EXPECT_FALSE(a.ad->CanShowAd());
    // The ad stays up for 1 second, so after 1.2 seconds it has closed without any call from the
    // test. The events must come in exactly this order, with the payment after the impression.
    Host().Advance(1.2f);
    EXPECT_EQ(events,
              (std::vector<std::string>{"opened", "impression", "paid EUR 4200", "closed"}));
    EXPECT_FALSE(Engine().paused);
    EXPECT_FALSE(Ads().IsShowingAd());
}

TEST_F(AppOpenAdsTest, AnAdShowsOnlyOnceAndAFailedPresentIsReported) {
    Settings().appOpen.eventThread = EventThread::Main;
    Answer a = Load("unit");
    ASSERT_TRUE(a.ad);
    std::vector<std::string> failures;
    a.ad->OnAdFullScreenContentFailed.Add(
        [&](const AppOpenAdError& e) { failures.push_back(e.message); });
    a.ad->Show();
    // The second Show on the same object raises the failure event once. It isn't silently ignored.
    a.ad->Show();
    Host().Step();
    EXPECT_EQ(failures.size(), 1u);

    // Set before the second ad is loaded and shown: loading still succeeds, but Show ends in the
    // failure event and without the opened event.
    Settings().appOpen.presentFails = true;
    Answer b = Load("unit");
    ASSERT_TRUE(b.ad);
    bool failed = false, opened = false;
    b.ad->OnAdFullScreenContentFailed.Add([&](const AppOpenAdError&) { failed = true; });
    b.ad->OnAdFullScreenContentOpened.Add([&] { opened = true; });
    b.ad->Show();
    Host().Step();
    EXPECT_TRUE(failed);
    EXPECT_FALSE(opened);
}

TEST_F(AppOpenAdsTest, AppStateNotifierRaisesOnlyChanges) {
    Settings().appOpen.eventThread = EventThread::Worker;
    // The handler runs on the worker thread while the test reads the list, so the mutex guards
    // each access to seen.
    std::mutex mu;
    std::vector<AppState> seen;
    std::atomic<int> offMain{0};
    Ads().OnAppStateChanged.Add([&](const AppState& s) {
        if (!OnMainThread()) ++offMain;
        std::lock_guard lock(mu);
        seen.push_back(s);
    });
    Ads().NotifyAppState(AppState::Background);
    Ads().NotifyAppState(AppState::Background);
    Ads().NotifyAppState(AppState::Foreground);
    // The lock is taken anew for each poll and released in between. Held across the whole wait, it
    // would block the handler that has to add the entries.
    StepUntil([&] {
        std::lock_guard lock(mu);
        return seen.size() >= 2;
    });
    // Leaves time for a wrong third event. Three notifications with one repeat must give two
    // events, both raised off the main thread.
    StepSeconds(0.1f);
    std::lock_guard lock(mu);
    EXPECT_EQ(seen, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
    EXPECT_EQ(offMain.load(), 2);
}

}  // namespace
