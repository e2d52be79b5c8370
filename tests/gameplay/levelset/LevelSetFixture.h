#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "framework/pool/SimplePool.h"
#include "gameplay/GameplayTypes.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/LevelSceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneManager.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/rx/Disposable.h"
#include "support/EngineFixture.h"
#include "support/GameTypes.h"
#include "support/SourcePaths.h"

// The shipped level set on the headless host: the level database, the level test scene and
// the ball's game-wide streams.
class LevelSetTest : public EngineFixture {
protected:
    using BaseLevel = Velmaro::Scripts::GameEntities::Levels::BaseLevel;
    using BallController = Velmaro::Scripts::GameEntities::Player::BallController;
    using LevelDatabase = Velmaro::Scripts::GameEntities::Database::LevelDatabase;

    static constexpr int LEVEL_COUNT = 12;
    static constexpr const char* DATABASE = "database/LevelDatabase";
    static constexpr const char* SCENE = "LevelTest";

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterGameplayTypes();
        engine::PrimitiveMeshes::RegisterAll();
        SimplePool::ClearPool();
        ASSERT_NO_FATAL_FAILURE(LoadShippedProject());
    }
    void TearDown() override {
        for (engine::Disposable& d : subscriptions)
            d.Dispose();
        SimplePool::ClearPool();
        engine::Time::SetTimeScale(1.f);
        engine::SceneManager::ClearStartupHooks();
        EngineFixture::TearDown();
        engine::LayerMask::ResetNames();
    }

    static std::string LevelName(int number) { return "Level " + std::to_string(number); }
    // Committed recordings sit beside this file.
    static std::filesystem::path InputsDir() {
        return SourceDir() / "tests/gameplay/levelset/inputs";
    }

    LevelDatabase* Database() { return engine::Resources::Get().Load<LevelDatabase>(DATABASE); }

    // The level test scene with this level; its driver has built the level and spawned a ball
    // by the time this returns, live as the level chain makes its current one.
    BaseLevel* OpenLevel(const std::string& name) {
        if (!LoadLevelScene(name)) return nullptr;
        Step();
        return engine::FindObjectOfType<BaseLevel>();
    }

    // The level test scene loaded for this level, its first frame not yet run: as the game's
    // binary stands before it plays `--level` (a replay starts with that frame).
    bool LoadLevelScene(const std::string& name) {
        std::string error;
        const int index = engine::SceneManager::GetBuildIndexByName(SCENE);
        EXPECT_GE(index, 0) << "the level test scene is in the build list";
        if (index < 0) return false;
        if (!engine::SceneManager::StartWith(index, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        driver = engine::FindObjectOfType<LevelSceneManager>();
        EXPECT_NE(driver, nullptr);
        if (!driver) return false;
        driver->isManualBuildWorld = true;
        driver->levelName = name;
        return true;
    }

    // The live ball: the one not parked in the pool.
    BallController* CurrentBall() const {
        for (BallController* ball : engine::Engine::Get().FindObjectsOfType<BallController>())
            if (ball->gameObject()->activeInHierarchy()) return ball;
        return nullptr;
    }

    std::string LogText() const {
        std::string all;
        for (const auto& entry : logs)
            all += entry.second + "\n";
        return all;
    }

    LevelSceneManager* driver = nullptr;
    std::vector<engine::Disposable> subscriptions;
};
