#include <benchmark/benchmark.h>

#include "bench/support/GameplayBench.h"

#include "gameplay/levels/BaseLevel.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"

namespace {

using Velmaro::Scripts::GameEntities::Levels::BaseLevel;

// Making the showcase level from its loaded template, as the level window does, with the pools
// already holding its coins and keys; the level is destroyed again outside the timing.
void BM_InstantiateShowcaseLevel(benchmark::State& state) {
    GameplayBench bench;
    auto* tpl = engine::Resources::Get().Load<BaseLevel>("templates/levels/Showcase");
    if (!tpl) {
        state.SkipWithError("no showcase level template");
        return;
    }
    for (auto _ : state) {
        engine::GameObject* level = engine::Instantiate(tpl->gameObject());
        benchmark::DoNotOptimize(level);
        state.PauseTiming();
        level->GetComponent<BaseLevel>()->ReleaseLevel();
        engine::DestroyImmediate(level);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateShowcaseLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
