/*
 * Runs the countdown timer against the engine's own clock, frame by frame, and checks which
 * remaining times it shows and when it finishes. The fixture supplies a clock, a step recorder and
 * a finish counter that the timer calls back into. Sixty frames make one second, so the arguments
 * of Step are times in disguise. Two further tests cover particle effects and a failed review
 * request.
 */
#include <chrono>
#include <vector>

#include "framework/util/ParticleEffectUtilities.h"
#include "framework/util/ReviewInAppController.h"
#include "framework/util/TimerCountDown.h"
#include "platform/sdk/SdkRuntime.h"
#include "support/EngineFixture.h"

using namespace engine;
using namespace std::chrono;
using SimpleTimer::TimerCountDown;

namespace {

class TimerTest : public EngineFixture {
protected:
    // The caller's clock follows the engine's real time, so ticks and readings agree.
    TimerCountDown::Clock Now() {
        // The lambda reads the engine through the fixture on each call, so it gives the current
        // time and must not outlive the test.
        return [this] {
            return system_clock::time_point() + duration_cast<system_clock::duration>(
                                                    duration<double>(eng().realtimeAsDouble()));
        };
    }
    std::vector<int64_t> steps;  // whole seconds left, as shown
    int finishes = 0;
    std::function<void(TimerCountDown::Span)> Record() {
        return [this](TimerCountDown::Span s) {
            // Adding half a second before the truncating cast rounds to the nearest second, which
            // absorbs frame jitter: 2.98 s is recorded as 3.
            steps.push_back(duration_cast<seconds>(s + milliseconds(500)).count());
        };
    }
};

TEST_F(TimerTest, CountsDownEverySecondAndFinishesOnce) {
    TimerCountDown t(Now(), seconds(3), Record(), [this] { ++finishes; });
    t.Start();
    EXPECT_EQ(t.Status(), TimerCountDown::CountStatus::Counting);
    Step(60 * 5);
    // The 3 comes from Start itself, before any frame. The run lasts two seconds longer than the
    // countdown to show that nothing follows the finish.
    EXPECT_EQ(steps, (std::vector<int64_t>{3, 2, 1, 0}));
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(t.Status(), TimerCountDown::CountStatus::Finished);
}

TEST_F(TimerTest, ARunningTimerStartedAgainTicksOnce) {
    TimerCountDown t(Now(), seconds(5), Record(), [this] { ++finishes; });
    t.Start();
    t.Start();
    // Drops the steps shown by the two starts, leaving just the ticks to count.
    steps.clear();
    Step(61);
    EXPECT_EQ(steps.size(), 1u) << "one tick per second, not two";
}

TEST_F(TimerTest, AResumedCountdownFinishesOnTime) {
    Step(60);  // one second in
    auto start = Now()() - milliseconds(700);
    TimerCountDown t(Now(), seconds(2), start, Record(), [this] { ++finishes; });  // 1.3 s left
    t.Start();
    Step(18);  // 0.3 s: the first tick shows 1 s left
    EXPECT_EQ(steps.back(), 1);
    Step(60);
    // After 78 frames, or 1.3 s, zero is showing but the finish action has not run; it has run by
    // frame 138.
    EXPECT_EQ(steps.back(), 0);
    EXPECT_EQ(finishes, 0);
    Step(60);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TimerTest, AStartTimeFurtherBackThanTheGapFinishesAtStartWithoutAStep) {
    auto start = Now()() - seconds(10);
    TimerCountDown t(Now(), seconds(3), start, Record(), [this] { ++finishes; });
    t.Start();
    EXPECT_TRUE(steps.empty());
    // The finish action runs inside Start, since 10 s of a 3 s countdown have already passed.
    EXPECT_EQ(finishes, 1);
    Step(120);
    EXPECT_EQ(finishes, 1);
}

TEST_F(TimerTest, StopEndsTheTickAndKeepsTheState) {
    TimerCountDown t(Now(), seconds(3), Record(), [this] { ++finishes; });
    t.Start();
    t.Stop();
    Step(300);
    // The one step is the one Start shows; stopping neither finishes the countdown nor changes its
    // status.
    EXPECT_EQ(steps.size(), 1u);
    EXPECT_EQ(t.Status(), TimerCountDown::CountStatus::Counting);
}

class UtilityComponentsTest : public EngineFixture {};

TEST_F(UtilityComponentsTest, ParticleEffectsPlayAndStopWithTheirObject) {
    GameObject* go = eng().CreateGameObject("fx");
    auto* ps = go->AddComponent<ParticleSystem>();
    // Made inactive first, so the test shows that playing switches the object on; stopping
    // switches it off again.
    go->SetActive(false);
    ParticleEffectUtilities::PlayParticleEffect(ps);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_TRUE(ps->isPlaying());
    ParticleEffectUtilities::StopParticleEffect(ps);
    EXPECT_FALSE(go->activeSelf());
    ParticleEffectUtilities::PlayParticleEffect(nullptr);  // nothing to do
}

TEST_F(UtilityComponentsTest, AFailedReviewRequestCallsTheErrorActionAndLogs) {
    // The error must be in place before ShowReview makes its request. The frames that follow give
    // the request time to complete.
    SdkRuntime::Get().settings.review.requestError = ReviewErrorCode::ServiceUnavailable;
    auto* c = eng().CreateGameObject("review")->AddComponent<ReviewInAppController>();
    int errors = 0;
    c->ShowReview([&] { ++errors; });
    Step(120);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(Logged(LogLevel::Info, "Erro Review Inapp "));
}

}  // namespace
