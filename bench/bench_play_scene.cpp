// Steady frames of the game as the binary runs it headless: the play scene reached through the
// loading screen, and the development level scene with "Level 12" (what --level opens), idle
// and played. Reports heap allocations per frame after a warm-up, and the frame time.
//
// SKYROLL_ALLOC_TRACE=1 adds, after each benchmark, the call stacks that allocated most during
// 60 more frames (on stderr).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/Boot.h"
#include "app/CommandLine.h"
#include "bench/support/AllocCounter.h"
#include "bench/support/BenchAssets.h"
#include "framework/app/ApplicationStart.h"
#include "framework/pool/SimplePool.h"
#include "gameplay/levels/LevelSceneManager.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelCreator.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputReplay.h"
#include "platform/storage/PlayerPrefs.h"
#include "tests/gameplay/levelset/TouchDriver.h"

namespace {

namespace fs = std::filesystem;

constexpr int WARM_UP_FRAMES = 300;  // 5 s of play: first-frame growth and start-up timers

// The game's start-up (app/Boot.cpp) on a fresh data folder, without the window.
struct Game {
    std::string dataDir;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::HeadlessHost> host;
    std::string error;

    // beforeStart runs on the new data folder before the first scene loads.
    explicit Game(const std::string& scene, const std::string& level = {},
                  const std::function<void()>& beforeStart = nullptr) {
        std::string tmpl = (fs::temp_directory_path() / "skyroll-play-XXXXXX").string();
        dataDir = mkdtemp(tmpl.data()) ? tmpl : std::string();
        engine::Debug::SetLogEnabled(false);
        UseShippedAssets();
        engine::HostSettings hs;
        hs.screenWidth = 540;
        hs.screenHeight = 960;
        hs.safeArea = {0, 0, 540.f, 960.f};
        hs.dataPath = dataDir;
        engine = std::make_unique<engine::Engine>(hs);
        host = std::make_unique<engine::HeadlessHost>(*engine);
        RegisterAllTypes();
        SimplePool::ClearPool();
        if (!engine::ProjectSettings::Load(error) || !engine::SceneManager::LoadBuildList(error))
            return;
        int first = scene.empty() ? 0 : engine::SceneManager::GetBuildIndexByName(scene);
        ApplicationStart::KeepLogOn = false;
        engine::SceneManager::ClearStartupHooks();
        engine::SceneManager::AddStartupHook(&ApplicationStart::OnStartBeforeSceneLoad);
        if (beforeStart) beforeStart();
        if (!engine::SceneManager::StartWith(first, error)) return;
        if (!level.empty()) {
            auto* driver = engine::FindObjectOfType<LevelSceneManager>();
            if (!driver) {
                error = "no level driver in " + scene;
                return;
            }
            driver->isManualBuildWorld = true;
            driver->levelName = level;
        }
    }
    ~Game() {
        SimplePool::ClearPool();
        host.reset();
        engine.reset();
        std::error_code ec;
        if (!dataDir.empty()) fs::remove_all(dataDir, ec);
    }
    bool InScene(const std::string& name) {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s && s->name() == name;
    }
};

void MeasureSteadyFrames(benchmark::State& state, Game& game, const char* name) {
    game.host->Step(WARM_UP_FRAMES);
    long before = AllocCounter::count.load();
    int64_t frames = 0;
    for (auto _ : state) {
        game.host->Step(1);
        ++frames;
    }
    long allocs = AllocCounter::count.load() - before;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    // The stacks once per benchmark, not for every repetition.
    static std::set<std::string> traced;
    if (std::getenv("SKYROLL_ALLOC_TRACE") && traced.insert(name).second) {
        std::fprintf(stderr, "%s: the stacks that allocated most in 60 frames\n", name);
        AllocCounter::Trace(true);
        game.host->Step(60);
        AllocCounter::PrintTrace();
    }
}

void BM_PlaySceneFrame(benchmark::State& state) {
    Game game("");
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    // The loading screen hands over to the play scene.
    for (int i = 0; i < 600 && !game.InScene("Gameplay"); ++i)
        game.host->Step(1);
    if (!game.InScene("Gameplay")) {
        state.SkipWithError("the loading screen did not reach Gameplay");
        return;
    }
    MeasureSteadyFrames(state, game, "play scene");
}
BENCHMARK(BM_PlaySceneFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3);

void BM_Level12Frame(benchmark::State& state) {
    Game game(CommandLine::LEVEL_SCENE, "Level 12");
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    game.host->Step(1);
    if (!engine::FindObjectOfType<Velmaro::Scripts::GameEntities::Levels::BaseLevel>() ||
        !engine::FindObjectOfType<Velmaro::Scripts::GameEntities::Player::BallController>()) {
        state.SkipWithError("Level 12 or its ball was not made");
        return;
    }
    MeasureSteadyFrames(state, game, "Level 12");
    state.counters["objects"] = static_cast<double>(
        engine::Engine::Get().FindObjectsOfType<engine::Transform>(true).size());
}
BENCHMARK(BM_Level12Frame)->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3);

// Level 12 played: the committed touch recording that finishes it (the level tests replay it),
// frame by frame with its recorded frame times from the first, past its first second. Not steady
// (checkpoints, pickups, the finish), so its allocations per frame are a total over the run.
void BM_Level12Played(benchmark::State& state) {
    Game game(CommandLine::LEVEL_SCENE, "Level 12");
    if (!game.error.empty()) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    // The recording starts with the scene's first frame, as `--level` replays it.
    const fs::path recording = fs::path(SKYROLL_ASSETS_DIR).parent_path() /
                               "tests/gameplay/levelset/inputs/Level 12.jsonl";
    if (!engine::InputReplay::Load(recording.string(), game.error)) {
        state.SkipWithError(game.error.c_str());
        return;
    }
    float dt = 0.f;
    for (int i = 0; i < 60 && engine::InputReplay::NextFrameDelta(dt); ++i)
        game.engine->Frame(dt);
    const bool trace = std::getenv("SKYROLL_ALLOC_TRACE") != nullptr;
    if (trace) std::fprintf(stderr, "Level 12 played: the stacks that allocated most\n");
    AllocCounter::Trace(trace);
    long before = AllocCounter::count.load();
    int64_t frames = 0;
    for (auto _ : state) {
        if (!engine::InputReplay::NextFrameDelta(dt)) dt = 1.f / 60.f;
        game.engine->Frame(dt);
        ++frames;
    }
    long allocs = AllocCounter::count.load() - before;
    AllocCounter::PrintTrace(20, 8);
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    engine::InputReplay::Stop();
}
BENCHMARK(BM_Level12Played)->Unit(benchmark::kMicrosecond)->Iterations(2400);

// The play scene in play: three live levels (a player on the sixth level: the fifth behind, the
// seventh ahead), the level's traps moving, the ball rolling along the course under a finger,
// the HUD over it. Time per frame (the median of the repetitions is the figure) and heap
// allocations per frame while the ball rolls between checkpoints.
void BM_PlaySceneRolling(benchmark::State& state) {
    using Velmaro::Scripts::Manager::GameManager;
    Game game("Gameplay", {}, [] {
        engine::PrefsBatch chain;
        chain.SetInt("_previousLevel", 4);
        chain.SetInt("_currentLevel", 5);
        chain.SetInt("_nextLevel", 6);
        chain.SetInt("_lastLevelIndex", 5);
        chain.Commit();
    });
    if (game.error.empty()) game.host->Step(1);
    GameManager* gm = GameManager::Instance();
    auto* chain = gm ? gm->LevelGameManager() : nullptr;
    auto* level = chain ? chain->CurrentLevelMap() : nullptr;
    if (!game.error.empty() || !level || LevelCreator::LevelList().size() != 3) {
        state.SkipWithError(game.error.empty() ? "the chain did not stand" : game.error.c_str());
        return;
    }
    TouchDriver touch(level);
    gm->HasPassedFirstLevel = true;
    gm->StartNewLevel();
    gm->SwitchCamera(Velmaro::Scripts::Manager::CameraPurpose::Follow);
    engine::VirtualCamera* camera = gm->CameraGameController()->FollowCamera();
    auto* spawner = gm->BallSpawnerGameManager();
    auto frame = [&] {
        touch.Drive(spawner->CurrentBall(), camera, engine::Time::time());
        game.host->Step(1);
    };
    for (int i = 0; i < WARM_UP_FRAMES; ++i)
        frame();
    const engine::Vector3 from = spawner->CurrentBall()->transform()->position();
    static bool traced = false;
    const bool trace = std::getenv("SKYROLL_ALLOC_TRACE") && !traced;
    if (trace) std::fprintf(stderr, "play scene rolling: the stacks that allocated most\n");
    AllocCounter::Trace(trace);
    long before = AllocCounter::count.load();
    int64_t frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    long allocs = AllocCounter::count.load() - before;
    if (trace) {
        traced = true;
        AllocCounter::PrintTrace(20, 8);
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    // How far along the course the ball got while measured.
    state.counters["metres"] =
        engine::Magnitude(spawner->CurrentBall()->transform()->position() - from);
    state.counters["live_levels"] = static_cast<double>(LevelCreator::LevelList().size());
}
BENCHMARK(BM_PlaySceneRolling)->Unit(benchmark::kMicrosecond)->Iterations(600)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
