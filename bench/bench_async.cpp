// Steady-state frames of tweens, pending delays and message publishes. Global operator new is
// replaced to count heap allocations inside the measured frames.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "platform/async/Task.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/rx/MessageBroker.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

struct Message {
    int value;
};

// Runs the measured loop and reports heap allocations per frame.
template <class Setup>
void RunFrames(benchmark::State& state, Setup setup) {
    // Logging is off so that neither its time nor its allocations enter the measurement.
    Debug::SetLogEnabled(false);
    Engine e;
    HeadlessHost host(e);
    setup(e);
    host.Step(3);  // warm up: first-frame growth of the engine's lists
    // Read after the warm-up, so the difference taken below covers the measured frames only.
    long before = AllocCounter::count.load();
    int64_t frames = 0;
    for (auto _ : state) {
        host.Step(1);
        ++frames;
    }
    long allocs = AllocCounter::count.load() - before;
    // Guards the division when no frame was measured.
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}

void BM_TenThousandTweens(benchmark::State& state) {
    // Static because the tween lambdas keep references to these floats after the setup has
    // returned. The endless yoyo loops keep the tweens alive; with a single pass they would end
    // after one second of frame time and later frames would measure nothing.
    static float values[10000];
    RunFrames(state, [](Engine&) {
        for (float& v : values)
            Tweens::To<float>([&v] { return v; }, [&v](const float& x) { v = x; }, 1.f, 1.f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetEase(Ease::InOutSine);
    });
}
BENCHMARK(BM_TenThousandTweens)->Unit(benchmark::kMicrosecond);

// Never finishes: it suspends until the next frame, counts and waits again, so each waiter costs
// one resume a frame. The counter is held by reference and must outlive the coroutine, which is
// why the caller's is static.
Task Waiter(int& resumed) {
    for (;;) {
        co_await Task::NextFrame();
        ++resumed;
    }
}

void BM_ThousandDelaysResumed(benchmark::State& state) {
    static int resumed = 0;
    RunFrames(state, [](Engine&) {
        for (int i = 0; i < 1000; ++i)
            Waiter(resumed).Forget();
    });
    benchmark::DoNotOptimize(resumed);
}
BENCHMARK(BM_ThousandDelaysResumed)->Unit(benchmark::kMicrosecond);

void BM_PublishToHundredSubscribers(benchmark::State& state) {
    static long sum = 0;
    RunFrames(state, [](Engine& e) {
        for (int i = 0; i < 100; ++i)
            MessageBroker::Default().Receive<Message>().Subscribe(
                [](const Message& m) { sum += m.value; });
        // One publish per frame, so the measured cost is the fan-out to the subscribers added
        // above.
        e.AddHook(Phase::AfterUpdate, [] { MessageBroker::Default().Publish(Message{1}); });
    });
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PublishToHundredSubscribers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
