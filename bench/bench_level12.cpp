// Steady frames of Level 12 on the headless host: the level test scene builds the level, its
// traps move (the hammer swung by its animator among them) and the ball waits at the start.
// Reports the frame time and the heap allocations per frame: operator new (our code and the
// standard library) and Bullet's own arrays, counted apart. With SKYROLL_ALLOC_TRACE=N each
// allocation of N frames before the measured ones prints its call stack to stderr.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "bench/support/GameplayBench.h"

#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/LevelSceneManager.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"

namespace {

std::atomic<bool> counting{false};
std::atomic<bool> tracing{false};
std::atomic<long> newCount{0};
std::atomic<long> bulletCount{0};

void Trace() {
    if (!tracing) return;
    tracing = false;  // backtrace may allocate on its first use
    void* frames[24];
    int n = backtrace(frames, 24);
    const char line[] = "---- allocation\n";
    (void)!write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames, n, 2);
    tracing = true;
}

void* BulletAlloc(size_t n) {
    if (counting) ++bulletCount, Trace();
    return std::malloc(n);
}
void* BulletAlignedAlloc(size_t n, int align) {
    if (counting) ++bulletCount, Trace();
    return std::aligned_alloc(static_cast<size_t>(align), (n + align - 1) / align * align);
}
// Before anything of Bullet runs, so each block is freed by the allocator that made it.
const bool installed = [] {
    btAlignedAllocSetCustom(&BulletAlloc, &std::free);
    btAlignedAllocSetCustomAligned(&BulletAlignedAlloc, &std::free);
    return true;
}();

}  // namespace

// The replaced operators pair malloc with free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t n) {
    if (counting) ++newCount, Trace();
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

using Velmaro::Scripts::GameEntities::Levels::BaseLevel;

void BM_Level12SteadyFrame(benchmark::State& state) {
    GameplayBench bench;
    std::string error;
    const int scene = engine::SceneManager::LoadBuildList(error)
                          ? engine::SceneManager::GetBuildIndexByName("LevelTest")
                          : -1;
    if (scene < 0 || !engine::SceneManager::StartWith(scene, error)) {
        state.SkipWithError(("no level test scene: " + error).c_str());
        return;
    }
    auto* driver = engine::FindObjectOfType<LevelSceneManager>();
    if (!driver) {
        state.SkipWithError("the level test scene has no level driver");
        return;
    }
    driver->isManualBuildWorld = true;
    driver->levelName = "Level 12";
    bench.host.Step();
    auto* level = engine::FindObjectOfType<BaseLevel>();
    if (!level) {
        state.SkipWithError("Level 12 was not built");
        return;
    }
    level->SetLevelDynamic(true);
    bench.host.Step(1800);  // 30 s: past the first contacts and the pools' growth

    if (const char* trace = std::getenv("SKYROLL_ALLOC_TRACE")) {
        counting = true;
        tracing = true;
        bench.host.Step(std::max(1, std::atoi(trace)));
        tracing = false;
        counting = false;
    }
    newCount = 0;
    bulletCount = 0;
    long frames = 0;
    counting = true;
    for (auto _ : state) {
        bench.host.Step();
        ++frames;
    }
    counting = false;
    const double n = frames > 0 ? static_cast<double>(frames) : 1.0;
    state.counters["new_per_frame"] = static_cast<double>(newCount) / n;
    state.counters["bullet_per_frame"] = static_cast<double>(bulletCount) / n;
    state.counters["allocs_per_frame"] = static_cast<double>(newCount + bulletCount) / n;
}
BENCHMARK(BM_Level12SteadyFrame)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
