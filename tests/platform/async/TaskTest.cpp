/*
 * Drives coroutine tasks frame by frame and checks when, in what order and whether each one
 * resumes. A body starts without waiting for a frame, suspends at its first unfinished wait and
 * goes on only while Step runs frames, so a test starts routines, steps an exact number of frames
 * and compares a log of strings. Tokens, from a source or from a component's destruction, cut a
 * wait short so that the code after it is not reached. The last cases follow exceptions out of a
 * routine and the freeing of routines that never finish.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/async/CancellationTokenSource.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/async/Task.h"
#include "platform/async/TaskScheduler.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// The tag is taken by value because parameters are copied into the coroutine's frame and so
// survive the wait; log is only a reference and must outlive it. If the token fires, the routine
// ends inside the co_await and no tag is logged.
Task WaitScaled(float s, Log& log, std::string tag, CancellationToken token = {}) {
    co_await Task::Delay(s, token);
    log.push_back(tag);
}

Task WaitReal(float s, Log& log, std::string tag) {
    co_await Task::DelayRealtime(s);
    log.push_back(tag);
}

// Makes a token source when enabled and cancels it when disabled, as the bots do.
class Walker : public Component {
public:
    void OnEnable() override {
        // A cancelled source stays cancelled, so each enable needs a new one; with the old one the
        // loop would end at its first wait.
        _source = CancellationTokenSource();
        Loop(_source.Token()).Forget();
    }
    void OnDisable() override { _source.Cancel(); }
    int steps = 0;

private:
    Task Loop(CancellationToken token) {
        // Nothing in the body leaves the loop: the way out is the token firing at the Delay.
        for (;;) {
            co_await Task::Delay(0.5f, token);
            ++steps;
        }
    }
    CancellationTokenSource _source;
};

class TaskTest : public EngineFixture {};

}  // namespace

TEST_F(TaskTest, ScaledDelayStandsStillAtTimeScaleZeroButRealtimeDoesNot) {
    Log log;
    WaitScaled(1.f, log, "scaled").Forget();
    WaitReal(1.f, log, "real").Forget();
    eng().timeScale = 0.f;
    // 120 frames are 2 s of real time, enough for the 1 s realtime wait, while scaled time gains
    // nothing. The scaled wait still needs its full 60 frames afterwards.
    Step(120);
    EXPECT_EQ(log, Log{"real"});
    eng().timeScale = 1.f;
    Step(59);
    EXPECT_EQ(log.size(), 1u);
    Step(1);  // exactly 60 frames of 1/60 s
    EXPECT_EQ(log, (Log{"real", "scaled"}));
}

TEST_F(TaskTest, FrameWaitsAndConditionsResumeInTheirFrame) {
    Log log;
    bool flag = false;
    int64_t startFrame = eng().frameCount();
    // The captures live in the lambda object, not in the coroutine's frame, so run must stay a
    // named local for as long as the routine can resume.
    auto run = [&]() -> Task {
        co_await Task::NextFrame();
        log.push_back("next " + std::to_string(eng().frameCount() - startFrame));
        co_await Task::DelayFrame(3);
        log.push_back("frames " + std::to_string(eng().frameCount() - startFrame));
        co_await Task::WaitUntil([&] { return flag; });
        log.push_back("until " + std::to_string(eng().frameCount() - startFrame));
    };
    run().Forget();
    // NextFrame ends in frame 1 and DelayFrame(3) in frame 1 + 3 = 4. The flag is set after frame
    // 10, so the condition first holds in frame 11.
    Step(10);
    flag = true;
    Step(1);
    EXPECT_EQ(log, (Log{"next 1", "frames 4", "until 11"}));
}

TEST_F(TaskTest, ContinuationsResumeInTheOrderTheyBeganWaiting) {
    Log log;
    for (const char* tag : {"a", "b", "c"})
        WaitScaled(0.1f, log, tag).Forget();
    // Begun last but due after 3 frames instead of 6, so it logs first. Order of starting decides
    // only between waits due in the same frame, as with a, b and c.
    WaitScaled(0.05f, log, "early").Forget();
    Step(10);
    EXPECT_EQ(log, (Log{"early", "a", "b", "c"}));
}

TEST_F(TaskTest, AwaitingAnotherTaskResumesWhenItEnds) {
    Log log;
    auto inner = [&]() -> Task {
        co_await Task::Delay(0.5f);
        log.push_back("inner");
    };
    auto outer = [&]() -> Task {
        co_await inner();
        log.push_back("outer");
    };
    // The task is kept, neither forgotten nor awaited, so that its state can be read; its body
    // runs all the same.
    Task t = outer();
    EXPECT_FALSE(t.IsCompleted());
    Step(30);
    EXPECT_EQ(log, (Log{"inner", "outer"}));
    EXPECT_TRUE(t.IsCompleted());
}

TEST_F(TaskTest, DestroyTokenEndsTheRoutineSilently) {
    GameObject* go = eng().CreateGameObject("ball");
    Component* c = go->AddComponent<Component>();
    Log log;
    WaitScaled(1.f, log, "after", GetCancellationTokenOnDestroy(c)).Forget();
    Step(10);
    Destroy(go);
    // Far past the 1 s wait, so an empty log means the routine was ended, not merely late. The
    // engine's own log stays empty too: cancellation is not reported as an error.
    Step(120);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(logs.empty());
    EXPECT_EQ(TaskScheduler::Get().pending(), 0u);
}

TEST_F(TaskTest, DestroyTokenOfADestroyedOrMissingComponentHasFired) {
    EXPECT_TRUE(GetCancellationTokenOnDestroy(nullptr).IsCancellationRequested());
    GameObject* go = eng().CreateGameObject("x");
    Component* c = go->AddComponent<Component>();
    CancellationToken first = GetCancellationTokenOnDestroy(c);
    CancellationToken second = GetCancellationTokenOnDestroy(c);
    EXPECT_EQ(first.state(), second.state());  // one helper per object
    DestroyImmediate(go);
    // The token is read after its component is gone, so its state must outlive the object.
    EXPECT_TRUE(first.IsCancellationRequested());
}

TEST_F(TaskTest, PerEnableSourceStopsTheLoopOnDisableAndRestartsOnEnable) {
    GameObject* go = eng().CreateGameObject("bot");
    auto* w = go->AddComponent<Walker>();
    // 0.5 s is 30 frames, so the steps fall at frames 30 and 60, with one frame to spare.
    Step(61);
    EXPECT_EQ(w->steps, 2);
    go->SetActive(false);
    Step(120);
    EXPECT_EQ(w->steps, 2);
    go->SetActive(true);
    Step(31);
    EXPECT_EQ(w->steps, 3);  // a fresh loop, the old one stayed ended
    EXPECT_TRUE(logs.empty());
}

TEST_F(TaskTest, AlreadyCancelledTokenEndsAtTheFirstWait) {
    Log log;
    CancellationTokenSource src;
    src.Cancel();
    // Even a delay of zero must look at the token first. Nothing is queued, which is checked
    // before any frame has run.
    WaitScaled(0.f, log, "x", src.Token()).Forget();
    EXPECT_EQ(TaskScheduler::Get().pending(), 0u);
    Step(2);
    EXPECT_TRUE(log.empty());
}

TEST_F(TaskTest, LinkedSourceFiresWithEitherParentOrItself) {
    CancellationTokenSource a, b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token());
    EXPECT_FALSE(linked.IsCancellationRequested());
    b.Cancel();
    EXPECT_TRUE(linked.IsCancellationRequested());
    EXPECT_FALSE(a.IsCancellationRequested());

    auto own = CancellationTokenSource::CreateLinkedTokenSource(a.Token());
    own.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());
}

TEST_F(TaskTest, EscapingExceptionGoesToTheHandlerOnceAndTheLoopGoesOn) {
    auto boom = []() -> Task {
        co_await Task::NextFrame();
        throw std::runtime_error("boom");
    };
    boom().Forget();
    Step(3);
    int errors = 0;
    for (auto& [level, msg] : logs)
        if (level == LogLevel::Error && msg.find("boom") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);

    std::vector<std::string> seen;
    Task::SetUnobservedExceptionHandler([&](std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            seen.push_back(ex.what());
        }
    });
    boom().Forget();
    Step(2);
    // The handler is static and holds a reference to seen, so it has to come off before this
    // test's locals die.
    Task::SetUnobservedExceptionHandler(nullptr);
    EXPECT_EQ(seen, std::vector<std::string>{"boom"});
}

TEST_F(TaskTest, AwaitedExceptionReachesTheAwaiterNotTheHandler) {
    std::string caught;
    auto failing = []() -> Task {
        // Suspending first puts the throw in a later resume, when outer is already waiting inside
        // its try block.
        co_await Task::Yield();
        throw std::runtime_error("inner");
    };
    auto outer = [&]() -> Task {
        try {
            co_await failing();
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    outer().Forget();
    Step(2);
    EXPECT_EQ(caught, "inner");
    EXPECT_FALSE(Logged(LogLevel::Error, "inner"));
}

TEST_F(TaskTest, ForgottenWaitsAreFreedWithTheEngine) {
    // Would leak or crash under the sanitizers if the scheduler did not free the frames.
    struct Probe {
        int* alive;
        ~Probe() { --*alive; }
    };
    int alive = 0;
    auto run = [&]() -> Task {
        ++alive;
        // Lives in the coroutine's frame. The 100 s wait cannot end in one frame, so the
        // destructor runs only if the suspended frame itself is destroyed.
        Probe p{&alive};
        co_await Task::Delay(100.f);
    };
    run().Forget();
    EXPECT_EQ(alive, 1);
    Step(1);
    // The fixture's engine is torn down here.
    TearDown();
    EXPECT_EQ(alive, 0);
    // The framework calls TearDown again after the body, so an engine has to be there for it.
    SetUp();
}
