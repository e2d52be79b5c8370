// One frame of play on the headless host: the showcase level live, its traps moving, and the
// player ball rolling under a held drag behind its follow camera.
#include <benchmark/benchmark.h>

#include "bench/support/AllocCounter.h"
#include "bench/support/GameplayBench.h"

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "platform/core/Engine.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/vcam/Transposer.h"
#include "platform/vcam/VirtualCamera.h"

namespace {

using Velmaro::Scripts::GameEntities::Levels::BaseLevel;
using Velmaro::Scripts::GameEntities::Player::BallController;

// Sets up the level, camera and ball, lets them settle, then times frames in which a touch moves.
void BM_FrameWithBallOnShowcaseLevel(benchmark::State& state) {
    GameplayBench bench;
    engine::Engine& eng = bench.eng;
    engine::HeadlessHost& host = bench.host;
    auto* tpl = engine::Resources::Get().Load<BaseLevel>("templates/levels/Showcase");
    auto* ballTpl = engine::Resources::Get().Load<engine::GameObject>("templates/balls/PlayerBall");
    // Without both templates there is nothing to measure, so the benchmark is reported as an error
    // instead of timing an empty scene.
    if (!tpl || !ballTpl) {
        state.SkipWithError("no showcase level or ball template");
        return;
    }
    eng.CreateGameObject("WorldPointer");
    BaseLevel* level = engine::Instantiate(tpl);
    level->SetLevelDynamic(true);
    engine::GameObject* camGo = eng.CreateGameObject("FollowCamera");
    auto* vcam = camGo->AddComponent<engine::VirtualCamera>();
    camGo->AddComponent<engine::Transposer>()->followOffset = {0.f, 4.f, -8.f};
    engine::GameObject* go =
        SimplePool::Spawn(ballTpl, level->RootPoint()->position() + engine::Vector3(0.f, 0.5f, 0.f),
                          engine::Quat::identity);
    auto* ball = go->GetComponent<BallController>();
    ball->InitCamera(vcam);
    ball->ActiveBall();
    // Thirty unmeasured frames let start-up work finish and the ball settle from its spawn point
    // half a unit above the root.
    host.Step(30);
    // A finger held down and creeping up the screen keeps the ball rolling.
    engine::Vector2 finger{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
    engine::Input::InjectTouchDown(0, finger);
    // The touch-down gets a frame of its own, so the measured frames see only moves.
    host.Step();
    long before = AllocCounter::count.load();
    for (auto _ : state) {
        finger.y += 0.5f;
        engine::Input::InjectTouchMove(0, finger);
        host.Step();
    }
    // kAvgIterations divides the total by the iteration count: 600 allocations over 300 frames
    // shows as 2.
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocCounter::count.load() - before),
                           benchmark::Counter::kAvgIterations);
    // Runs after the counter is stored, so these 60 extra frames change neither the timing nor the
    // reported count. The finger goes on from where it was, to trace the same kind of frame.
    if (std::getenv("SKYROLL_ALLOC_TRACE")) {
        AllocCounter::Trace(true);
        for (int i = 0; i < 60; ++i) {
            finger.y += 0.5f;
            engine::Input::InjectTouchMove(0, finger);
            host.Step();
        }
        AllocCounter::PrintTrace();
    }
}
// Five repetitions are run and only their aggregates, such as mean and deviation, are printed.
BENCHMARK(BM_FrameWithBallOnShowcaseLevel)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
