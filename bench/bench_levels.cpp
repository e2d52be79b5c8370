#include <benchmark/benchmark.h>

#include "framework/pool/SimplePool.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/levels/BaseLevel.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/render/PrimitiveMeshes.h"

namespace {

using Velmaro::Scripts::GameEntities::Levels::BaseLevel;

// Making the showcase level from its loaded template, as the level window does, with the pools
// already holding its coins and keys; the level is destroyed again outside the timing.
void BM_InstantiateShowcaseLevel(benchmark::State& state) {
    engine::Debug::SetLogEnabled(false);
    engine::Engine eng;
    engine::HeadlessHost host(eng);
    RegisterGameplayTypes();
    engine::PrimitiveMeshes::RegisterAll();
    SimplePool::ClearPool();
    std::string error;
    engine::ProjectSettings::Load(error);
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
    SimplePool::ClearPool();
}
BENCHMARK(BM_InstantiateShowcaseLevel)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
