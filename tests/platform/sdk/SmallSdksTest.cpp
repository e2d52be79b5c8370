/*
 * Drives the push, attribution, store review and vibrator singletons on the headless host. A test
 * sets values in Settings() or on a component, calls the singleton, steps frames, then checks
 * callbacks, task results, recorded calls or the log file. Token handlers are expected off the
 * main thread, so what they share with the test is locked or atomic, while review continuations
 * are expected on it.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "SdkTestFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/TypeRegistry.h"
#include "platform/sdk/Attribution.h"
#include "platform/sdk/AttributionStarter.h"
#include "platform/sdk/PushMessaging.h"
#include "platform/sdk/SdkTypes.h"
#include "platform/sdk/StoreReview.h"
#include "platform/sdk/Vibrator.h"

using namespace engine;

namespace {

class SmallSdksTest : public SdkTest {};

TEST_F(SmallSdksTest, EveryTokenHandlerGetsTheTokenOnceFromTheSdkThread) {
    Settings().push.token = "fixed-token";
    Settings().push.latency = 0.5f;
    std::mutex mu;
    std::vector<std::string> got;
    std::atomic<int> onMain{0};
    auto handler = [&](const std::string& token) {
        // Counted before the lock is taken, which is why onMain is atomic and not covered by mu.
        if (OnMainThread()) ++onMain;
        std::lock_guard lock(mu);
        got.push_back(token);
    };
    auto count = [&] {
        std::lock_guard lock(mu);
        return got.size();
    };
    // The same handler goes in twice and one registration is taken out by its id, so one delivery
    // is due. A removal that did nothing would bring the count to 2.
    PushMessaging::Get().AddTokenReceivedHandler(handler);
    int removed = PushMessaging::Get().AddTokenReceivedHandler(handler);
    PushMessaging::Get().RemoveTokenReceivedHandler(removed);
    // 0.3 s is short of the 0.5 s latency, so a token here would have come too early.
    Host().Advance(0.3f);
    EXPECT_EQ(count(), 0u);
    ASSERT_TRUE(StepUntil([&] { return count() == 1; }));
    PushMessaging::Get().AddTokenReceivedHandler(handler);  // a late subscriber
    ASSERT_TRUE(StepUntil([&] { return count() == 2; }));
    // Another second of frames gives a repeated delivery the chance to show up.
    StepSeconds(1.f);
    EXPECT_EQ(count(), 2u);
    EXPECT_EQ(got[0], "fixed-token");
    EXPECT_EQ(onMain.load(), 0);
}

TEST_F(SmallSdksTest, StarterStartsTheSdkBeforeItsFirstFrameWithoutLeakingTheKey) {
    const std::string key = "AbCdEfGhIjKlMnOpQrStUv";
    Engine();
    Attribution::Get().SendEvent("early_event", {{"", ""}});  // held until the start
    GameObject* go = Engine().CreateGameObject("engine.AttributionStarter");
    auto* starter = go->AddComponent<AttributionStarter>();
    // The fields are set after AddComponent, so the starter must read them on its first frame and
    // not while it is being added.
    starter->appId = "placeholder-app-id";
    starter->devKey = key;
    starter->getConversionData = true;
    EXPECT_FALSE(Attribution::Get().IsStarted());
    Host().Step();
    EXPECT_TRUE(Attribution::Get().IsStarted());
    // A raw newline in the value would split the record over two lines, and ReadJsonLines would
    // throw on the halves.
    Attribution::Get().SendEvent("rewarded_video_show", {{"k\"ey", "va\nlue"}});
    Attribution::Get().UpdateServerUninstallToken("device-token-1234");

    // No frame is stepped after the last calls, so their records must already be in the file when
    // they return.
    auto lines = ReadJsonLines("attribution.jsonl");
    // The held event must come after the start line, so it is the second of the four. An ASSERT,
    // since the indexes below need all four.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0]["kind"], "start");
    EXPECT_EQ(lines[0]["appId"], "placeholder-app-id");
    EXPECT_EQ(lines[0]["conversionData"], true);
    EXPECT_EQ(lines[1]["name"], "early_event");
    EXPECT_EQ(lines[1]["values"], nlohmann::json({{"", ""}}));
    EXPECT_EQ(lines[2]["values"]["k\"ey"], "va\nlue");
    EXPECT_EQ(lines[3]["kind"], "uninstallToken");
    // Only the last four characters of device-token-1234 may show. The text searches below cover
    // the whole file, whichever field a value might turn up in.
    EXPECT_EQ(lines[3]["token"], "****1234");
    EXPECT_EQ(ReadText("attribution.jsonl").find(key), std::string::npos);
    EXPECT_EQ(ReadText("attribution.jsonl").find("device-token"), std::string::npos);
}

TEST_F(SmallSdksTest, StarterTypeIsRegisteredOnceWithItsEditorFields) {
    RegisterSdkTypes();
    RegisterSdkTypes();
    const TypeInfo* info = TypeRegistry::Get().Find("AttributionStarter");
    ASSERT_NE(info, nullptr);
    // Lookup by name and by type must lead to the same entry, even after the second registration.
    EXPECT_EQ(info, TypeRegistry::Get().Of<AttributionStarter>());
    EXPECT_NE(info->FindField("appId"), nullptr);
    EXPECT_NE(info->FindField("devKey"), nullptr);
    EXPECT_NE(info->FindField("getConversionData"), nullptr);
    EXPECT_TRUE(info->create);
}

// One row of the table: the error the request is told to answer with, and whether a review handle
// is then expected. The flag also decides the launch result and the launch count.
struct ReviewCase {
    ReviewErrorCode requestError;
    bool granted;
};
class ReviewTable : public SmallSdksTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewTable, RequestAnswersOnTheMainThreadWithAnErrorOrAHandle) {
    Settings().review.requestError = GetParam().requestError;
    auto request = StoreReview::Get().RequestReviewFlow();
    // Starts false, so a continuation that never runs fails the check as well as one on the wrong
    // thread.
    bool continuedOnMain = false;
    request.ContinueWith([&](const SdkTask<ReviewResult>&) { continuedOnMain = OnMainThread(); });
    ASSERT_TRUE(StepUntil([&] { return request.IsCompleted(); }));
    EXPECT_TRUE(continuedOnMain);
    ReviewResult r = request.Result();
    EXPECT_EQ(r.error, GetParam().requestError);
    EXPECT_EQ(r.info != nullptr, GetParam().granted);
    // Launched even when the request was refused: the null handle must answer InvalidRequest and
    // leave Launches() at 0.
    auto launch = StoreReview::Get().LaunchReviewFlow(r.info);
    ASSERT_TRUE(StepUntil([&] { return launch.IsCompleted(); }));
    EXPECT_EQ(launch.Result(),
              GetParam().granted ? ReviewErrorCode::NoError : ReviewErrorCode::InvalidRequest);
    EXPECT_EQ(StoreReview::Get().Launches(), GetParam().granted ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Requests, ReviewTable,
                         ::testing::Values(ReviewCase{ReviewErrorCode::NoError, true},
                                           ReviewCase{ReviewErrorCode::StoreNotFound, false},
                                           ReviewCase{ReviewErrorCode::ServiceUnavailable, false}));

TEST_F(SmallSdksTest, VibratorRecordsCallsAndRefusesNonPositiveDurations) {
    Engine();
    Vibrator& v = Vibrator::Get();
    v.Vibrate(70);
    v.Vibrate(0);
    v.Vibrate(-5);
    v.Cancel();
    auto records = v.Records();
    // Four calls leave two records, Vibrate(70) and Cancel(). The calls with 0 and -5 leave one
    // warning each instead, which makes the two warnings below.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_FALSE(records[0].cancel);
    EXPECT_EQ(records[0].milliseconds, 70);
    EXPECT_FALSE(records[0].haptic);  // no device on the headless host
    EXPECT_TRUE(records[1].cancel);
    EXPECT_EQ(Warnings().size(), 2u);
}

}  // namespace
