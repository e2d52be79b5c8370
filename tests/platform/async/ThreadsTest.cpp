/*
 * Checks the two ways work crosses from other threads to the main one: callbacks posted to a
 * dispatcher, and values put in a locked queue that a frame hook drains. Worker threads produce,
 * while Step on the main thread consumes. Each worker's own order must survive; the order between
 * workers is left open.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/async/LockedQueue.h"
#include "platform/async/MainThreadDispatcher.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
class ThreadsTest : public EngineFixture {};
constexpr int THREADS = 8;
constexpr int PER_THREAD = 2000;
}  // namespace

TEST_F(ThreadsTest, DispatcherFromEightThreadsKeepsEachThreadsOrderAndLosesNothing) {
    MainThreadDispatcher::Get();  // made on the main thread first
    // One list for each worker, sized up front so that callbacks only index the outer vector.
    // These lists and offMain have no lock, since the callbacks are meant to run on the main
    // thread alone.
    std::vector<std::vector<int>> seen(THREADS);
    std::thread::id mainId = std::this_thread::get_id();
    bool offMain = false;
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < PER_THREAD; ++i)
                MainThreadDispatcher::Post([&, t, i] {
                    if (std::this_thread::get_id() != mainId) offMain = true;
                    seen[t].push_back(i);
                });
        });
    // Frames run while the workers post.
    for (int f = 0; f < 20; ++f)
        Step(1);
    for (auto& w : workers)
        w.join();
    // After the joins all 8 * 2000 posts have been made, so a single frame must drain whatever is
    // left.
    Step(1);
    EXPECT_FALSE(offMain);
    for (int t = 0; t < THREADS; ++t) {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(PER_THREAD)) << "thread " << t;
        for (int i = 0; i < PER_THREAD; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
    EXPECT_EQ(MainThreadDispatcher::Get().pending(), 0u);
}

TEST_F(ThreadsTest, PostedCallbacksRunInTheNextFrameNotInThePostingOne) {
    int ran = 0;
    MainThreadDispatcher::Post([&] {
        ++ran;
        MainThreadDispatcher::Post([&] { ++ran; });  // waits a frame more
    });
    EXPECT_EQ(ran, 0);
    Step(1);
    // A dispatcher that ran until its queue was empty would give 2 here.
    EXPECT_EQ(ran, 1);
    Step(1);
    EXPECT_EQ(ran, 2);
}

TEST_F(ThreadsTest, ThrowingCallbackIsLoggedAndTheRestStillRun) {
    int ran = 0;
    MainThreadDispatcher::Post([] { throw std::runtime_error("cb failed"); });
    MainThreadDispatcher::Post([&] { ++ran; });
    Step(1);
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(Logged(LogLevel::Error, "cb failed"));
}

TEST_F(ThreadsTest, LockedQueueFromManyThreadsDrainedOnePerFrame) {
    LockedQueue<int> q;
    std::vector<std::thread> workers;
    for (int t = 0; t < THREADS; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 100; ++i)
                q.Enqueue(t * 1000 + i);
        });
    // Starts at -1 so that index 0 counts as rising.
    std::vector<int> last(THREADS, -1);
    int taken = 0;
    bool ordered = true;
    auto drainOne = [&] {
        int v;
        if (!q.TryDequeue(v)) return;
        ++taken;
        int t = v / 1000, i = v % 1000;
        if (i <= last[t]) ordered = false;
        last[t] = i;
    };
    int hook = eng().AddHook(Phase::AfterUpdate, drainOne);
    for (auto& w : workers)
        w.join();
    // One value per frame: 800 frames for the values and 5 more that find the queue empty.
    Step(THREADS * 100 + 5);
    // The hook refers to locals of this test, so it must go before they do.
    eng().RemoveHook(hook);
    EXPECT_EQ(taken, THREADS * 100);
    EXPECT_TRUE(ordered);
    EXPECT_EQ(q.Count(), 0u);
}
