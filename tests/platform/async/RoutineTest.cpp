/*
 * Tests coroutine routines and named delayed calls, which advance as the fixture steps frames at
 * 60 a second. Most routines belong to a component and end when its object is deactivated or
 * destroyed; service routines run without an owner. The tests count ticks or record frame numbers,
 * so they pin the exact frame in which a wait ends, and change the time scale to tell scaled waits
 * from real ones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/MainThreadDispatcher.h"
#include "platform/async/Routine.h"
#include "platform/async/RoutineRunner.h"
#include "platform/core/TypeRegistry.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Banner : public Component {
public:
    int opened = 0;
    void OpenAdsBanner() { ++opened; }
    // Invoke finds the method by this reflected name, so the string must match the one the tests
    // pass.
    static void Reflect(TypeBuilder<Banner>& t) {
        t.Method("OpenAdsBanner", &Banner::OpenAdsBanner);
    }
};

// Counts before it waits, so starting it already gives one tick. The counter is held by reference
// and must outlive the routine.
Routine Ticker(int& ticks) {
    for (;;) {
        ++ticks;
        co_yield WaitForSeconds(1.f);
    }
}

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterType<Banner>("RoutineTestBanner");
        go = eng().CreateGameObject("owner");
        owner = go->AddComponent<Banner>();
    }
    GameObject* go = nullptr;
    Banner* owner = nullptr;
};

}  // namespace

TEST_F(RoutineTest, FirstStepRunsAtOnceThenWaitsInScaledTime) {
    int ticks = 0;
    StartRoutine(owner, Ticker(ticks));
    EXPECT_EQ(ticks, 1);
    Step(60);
    EXPECT_EQ(ticks, 2);
    eng().timeScale = 0.f;
    // Ten seconds of frames, none of which moves a scaled wait forward.
    Step(600);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, WaitsOfEachKind) {
    std::vector<std::string> log;
    bool ready = false;
    // The lambda is kept in a variable because a coroutine reaches its captures through the lambda
    // object, which must still exist whenever the routine resumes.
    auto r = [&]() -> Routine {
        co_yield nullptr;
        log.push_back("frame " + std::to_string(eng().frameCount()));
        co_yield WaitForSeconds(1.f);
        co_yield WaitForSecondsRealtime(2.f);
        log.push_back("real " + std::to_string(eng().frameCount()));
        co_yield WaitUntil([&] { return ready; });
        log.push_back("until " + std::to_string(eng().frameCount()));
    };
    // 1 s scaled at half speed is 2 s of real time, then 2 s more of real time.
    eng().timeScale = 0.5f;
    // The first yield resumes in frame 1. The scaled second takes 120 frames at half speed, up to
    // 121, and two real seconds take 120 more, up to 241. The condition turns true after frame 300
    // and is noticed in 301.
    StartRoutine(owner, r());
    Step(300);
    ready = true;
    Step(1);
    EXPECT_EQ(log, (std::vector<std::string>{"frame 1", "real 241", "until 301"}));
}

TEST_F(RoutineTest, DeactivationAndDestructionStopTheRoutines) {
    int ticks = 0;
    StartRoutine(owner, Ticker(ticks));
    go->SetActive(false);
    Step(120);
    go->SetActive(true);
    Step(120);
    EXPECT_EQ(ticks, 1);  // reactivation does not bring it back

    StartRoutine(owner, Ticker(ticks));
    EXPECT_EQ(ticks, 2);
    Destroy(go);
    Step(120);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(RoutineRunner::Get().running(), 0u);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStopIt) {
    int ticks = 0;
    StartRoutine(owner, Ticker(ticks));
    owner->SetEnabled(false);
    // The second tick still arrives: the object's active state decides, not the component's
    // enabled flag.
    Step(60);
    EXPECT_EQ(ticks, 2);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectIsRefusedWithOneLine) {
    int ticks = 0;
    go->SetActive(false);
    // The handle converts to false, and even the first step, which normally runs at once, is
    // skipped.
    EXPECT_FALSE(StartRoutine(owner, Ticker(ticks)));
    EXPECT_EQ(ticks, 0);
    EXPECT_TRUE(Logged(LogLevel::Warning, "owner"));
}

TEST_F(RoutineTest, StopOneStopAllAndWaitForAnother) {
    int a = 0, b = 0;
    RoutineHandle ha = StartRoutine(owner, Ticker(a));
    StartRoutine(owner, Ticker(b));
    StopRoutine(ha);
    EXPECT_FALSE(RoutineRunner::Get().IsRunning(ha));
    Step(60);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    StopAllRoutines(owner);
    Step(60);
    EXPECT_EQ(b, 2);

    std::vector<std::string> log;
    auto child = [&]() -> Routine {
        co_yield WaitForSeconds(0.5f);
        log.push_back("child");
    };
    auto parent = [&]() -> Routine {
        // Yielding a handle waits for that routine to finish. The child needs 30 frames, so 40
        // leave room for the parent to resume after it.
        co_yield StartRoutine(owner, child());
        log.push_back("parent");
    };
    StartRoutine(owner, parent());
    Step(40);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, RoutineThatStopsItselfOrThrowsIsHarmless) {
    RoutineHandle self;
    int after = 0;
    auto r = [&]() -> Routine {
        // The first step runs inside StartRoutine, before its result is stored in self. Without
        // this yield the routine would stop an empty handle.
        co_yield nullptr;
        // The routine is running while it is stopped: it carries on to its next yield and is not
        // resumed after that.
        StopRoutine(self);
        co_yield nullptr;
        ++after;
    };
    self = StartRoutine(owner, r());
    auto bad = []() -> Routine {
        // Moves the throw into a later frame, where the runner has to catch and log it during its
        // update.
        co_yield nullptr;
        throw std::runtime_error("bad step");
    };
    StartRoutine(owner, bad());
    Step(5);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(Logged(LogLevel::Error, "bad step"));
}

TEST_F(RoutineTest, ServiceRoutinesRunWithoutAnOwner) {
    std::vector<int64_t> frames;
    auto r = [&]() -> Routine {
        frames.push_back(eng().frameCount());
        co_yield nullptr;
        frames.push_back(eng().frameCount());
    };
    MainThreadDispatcher::StartRoutine(r());
    // At frame 0 only the first routine has recorded anything. In frame 1 it resumes while this
    // one takes its first step, and in frame 2 this one finishes, hence 0, 1, 1, 2.
    MainThreadDispatcher::StartUpdateRoutine(r());  // first step in the next frame
    EXPECT_EQ(frames, (std::vector<int64_t>{0}));
    Step(2);
    EXPECT_EQ(frames, (std::vector<int64_t>{0, 1, 1, 2}));
}

TEST_F(RoutineTest, InvokeByNameInScaledTimeAndCancel) {
    Invoke(owner, "OpenAdsBanner", 3.f);
    EXPECT_TRUE(IsInvoking(owner, "OpenAdsBanner"));
    eng().timeScale = 0.f;
    Step(600);
    EXPECT_EQ(owner->opened, 0);
    eng().timeScale = 1.f;
    // The frozen frames did not count, so the full 3 s, or 180 frames, are still to run.
    Step(180);
    EXPECT_EQ(owner->opened, 1);
    EXPECT_FALSE(IsInvoking(owner, "OpenAdsBanner"));

    // Cancels one call by name and the next through the overload that takes just the component;
    // neither may fire in the 2 s that follow.
    Invoke(owner, "OpenAdsBanner", 1.f);
    CancelInvoke(owner, "OpenAdsBanner");
    Invoke(owner, "OpenAdsBanner", 1.f);
    CancelInvoke(owner);
    Step(120);
    EXPECT_EQ(owner->opened, 1);
}

TEST_F(RoutineTest, InvokeOfAnUnknownNameLogsOneLine) {
    Invoke(owner, "NoSuchMethod", 0.f);
    Step(2);
    int errors = 0;
    for (auto& [level, msg] : logs)
        if (level == LogLevel::Error && msg.find("NoSuchMethod") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
}

TEST_F(RoutineTest, InvokeOnADestroyedComponentIsDropped) {
    Invoke(owner, "OpenAdsBanner", 0.5f);
    // The call is still pending when its target goes. It must vanish without a log line, unlike an
    // unknown method name, which is an error.
    Destroy(go);
    Step(60);
    EXPECT_TRUE(logs.empty());
}
