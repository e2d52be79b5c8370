/*
 * Starts the football scene on a headless engine for a test and offers ways to run frames and look
 * up the scene's objects. SetUp() only captures the log and makes an empty data folder; the engine
 * and host are created in Launch(), so a test has to call that before it steps or looks anything
 * up. Both then serve the helpers until TearDown() takes them apart.
 */
#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/pool/SimplePool.h"
#include "gameplay/bots/FootballBotController.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/manager/BattleManager.h"
#include "gameplay/manager/CameraManager.h"
#include "gameplay/manager/DummyCollider.h"
#include "gameplay/manager/FootballPitchLevel.h"
#include "gameplay/manager/FootballPitchObserver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/UiTypes.h"
#include "support/GameTypes.h"
#include "ui/panels/UiPanelTypes.h"

// The shipped football scene on the headless host, started as `--scene FootballScene` starts
// it. Prepare() runs on the fresh engine before the scene loads (stored values, seeds).
class FootballSceneFixture : public ::testing::Test {
protected:
    using BattleManager = Velmaro::Scripts::Manager::BattleManager;
    using FootballPitchObserver = Velmaro::Scripts::GameEntities::Levels::FootballPitchObserver;
    using FootballPitchLevel = Velmaro::Scripts::GameEntities::Levels::FootballPitchLevel;
    using BallController = Velmaro::Scripts::GameEntities::Player::BallController;

    void SetUp() override {
        engine::Debug::SetLogEnabled(false);
        // Messages of any level but Info are kept in `problems` for the test to inspect.
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view m) {
            if (level != engine::LogLevel::Info) problems.emplace_back(m);
        });
        // The process id and test name keep tests running at the same time out of each other's
        // stored data.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("skyroll-football-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    // The order matters. Cameras and pools are let go while the engine still exists, the host goes
    // before the engine it refers to, and the data folder goes once no engine uses it. The sink
    // captures `this`, so it stays for messages logged during shutdown but must be removed before
    // the fixture is destroyed.
    void TearDown() override {
        CameraManager::Release();
        SimplePool::ClearPool();
        engine::SceneManager::ClearStartupHooks();
        host_.reset();
        engine_.reset();
        engine::LayerMask::ResetNames();
        engine::Debug::RemoveSink(sink_);
        std::filesystem::remove_all(dataDir_);
    }

    template <class Prepare>
    void Launch(Prepare&& prepare) {
        engine::HostSettings s;
        s.dataPath = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(s);
        host_ = std::make_unique<engine::HeadlessHost>(*engine_);
        PrepareGameTypes();
        prepare();
        // A fatal assertion only returns from the function it is in; the wrapper makes a failed
        // load end Launch() too.
        ASSERT_NO_FATAL_FAILURE(LoadShippedProject());
        std::string error;
        const int index = engine::SceneManager::GetBuildIndexByName("FootballScene");
        ASSERT_GE(index, 0) << "the build list holds the football scene";
        ASSERT_TRUE(engine::SceneManager::StartWith(index, error)) << error;
        ASSERT_NE(Battle(), nullptr);
        // Taken once the scene has started, so a test can subtract it from Time::time().
        startTime = engine::Time::time();
    }
    void Launch() {
        Launch([] {});
    }

    void Step(int frames = 1) { host_->Step(frames); }
    // Counts 60 frames to a second and rounds to the nearest: 0.33 s is 19.8 frames, and 20.3 is
    // cut to 20.
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    // Searches on each call instead of keeping a pointer, so a replaced or destroyed object isn't
    // returned from an earlier lookup.
    BattleManager* Battle() { return engine::FindObjectOfType<BattleManager>(); }
    FootballPitchObserver* Observer() { return engine::FindObjectOfType<FootballPitchObserver>(); }
    FootballPitchLevel* Pitch() { return engine::FindObjectOfType<FootballPitchLevel>(); }
    engine::GameObject* Object(const std::string& name) { return engine_->Find(name); }
    template <class T>
    int ActiveCount() {
        return static_cast<int>(engine_->FindObjectsOfType<T>().size());
    }
    int ActiveFootballs() {
        return static_cast<int>(engine_->FindGameObjectsWithTag("Football").size());
    }
    // Until the match is ready (the search takes at most 3.5 s).
    void UntilMatchReady() {
        // 300 frames are 5 s, while a 3.5 s search needs 210, so a match that doesn't get ready
        // fails the assertion below instead of hanging the test. Battle() is dereferenced, so the
        // scene must be launched.
        for (int i = 0; i < 300 && !Battle()->IsMatchReady(); ++i)
            Step();
        ASSERT_TRUE(Battle()->IsMatchReady());
    }
    // Null passes through, so the result of a lookup can be handed in unchecked.
    engine::Rigidbody* BodyOf(engine::GameObject* go) {
        return go ? go->GetComponent<engine::Rigidbody>() : nullptr;
    }

    float startTime = 0.f;
    std::vector<std::string> problems;

private:
    // Declared before host_, so that even without TearDown() the host is destroyed first.
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessHost> host_;
    std::filesystem::path dataDir_;
    int sink_ = 0;
};
