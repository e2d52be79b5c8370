#pragma once
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "ui/panels/EndGamePanel.h"
#include "ui/panels/GiftPanel.h"

#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/UserLogTypes.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/CameraManager.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelCreator.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/rx/Disposable.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTypes.h"
#include "support/EngineFixture.h"
#include "support/GameTypes.h"
#include "support/Taps.h"
#include "ui/panels/StartMenu.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UiPanelTypes.h"

// The shipped play scene with its level loop, on a data folder of the test's own, so stored
// progress can be set before the scene opens and read back after.
class LevelLoopTest : public EngineFixture {
protected:
    using BaseLevel = Velmaro::Scripts::GameEntities::Levels::BaseLevel;
    using BallController = Velmaro::Scripts::GameEntities::Player::BallController;
    using GameManager = Velmaro::Scripts::Manager::GameManager;
    using LevelGameManager = Velmaro::Scripts::Manager::LevelGameManager;
    using BallSpawner = Velmaro::Scripts::Manager::BallSpawnerGameManager;
    using Wallet = Velmaro::Scripts::Manager::PickUpGameManager;

    engine::HostSettings Settings() override {
        engine::HostSettings s;
        s.dataPath = TempDir();
        return s;
    }
    void SetUp() override {
        EngineFixture::SetUp();
        PrepareGameTypes();
        ASSERT_NO_FATAL_FAILURE(LoadShippedProject());
    }
    void ClearSubscriptions() {
        for (engine::Disposable& d : subscriptions)
            d.Dispose();
        subscriptions.clear();
    }
    void TearDown() override {
        ClearSubscriptions();
        engine::Time::SetTimeScale(1.f);
        CameraManager::Release();
        SimplePool::ClearPool();
        LevelCreator::Clear();
        engine::SceneManager::ClearStartupHooks();
        EngineFixture::TearDown();
        engine::LayerMask::ResetNames();
    }

    // Loads "Gameplay" and runs its first frame: the chain stands and the ball waits.
    bool OpenPlayScene() {
        const int index = engine::SceneManager::GetBuildIndexByName("Gameplay");
        std::string error;
        if (index < 0 || !engine::SceneManager::StartWith(index, error)) {
            ADD_FAILURE() << error;
            return false;
        }
        Step();
        return Game() != nullptr && Chain() != nullptr && Spawner() != nullptr;
    }

    GameManager* Game() const { return GameManager::Instance(); }
    LevelGameManager* Chain() const { return Game() ? Game()->LevelGameManager() : nullptr; }
    BallSpawner* Spawner() const { return Game() ? Game()->BallSpawnerGameManager() : nullptr; }
    Wallet* Purse() const { return Game() ? Game()->PickUpGameManager() : nullptr; }
    BaseLevel* Current() const { return Chain() ? Chain()->CurrentLevelMap() : nullptr; }

    // Balls standing in the world (not parked in the pool).
    std::vector<BallController*> LiveBalls() const {
        std::vector<BallController*> out;
        for (BallController* b : engine::Engine::Get().FindObjectsOfType<BallController>())
            if (b->gameObject()->activeInHierarchy()) out.push_back(b);
        return out;
    }

    // The start menu's tap to play when the menu is in the scene; until then what it calls.
    // True when the real button was tapped.
    bool TapToPlay() {
        auto* ui = Game()->UIManager();
        auto* menu = ui ? ui->StartMenu() : nullptr;
        if (menu && menu->CheckSwipeButton()) {
            menu->CheckSwipeButton()->onClick.Invoke();
            return true;
        }
        Game()->HasPassedFirstLevel = true;
        Game()->StartNewLevel();
        Game()->SwitchCamera(Velmaro::Scripts::Manager::CameraPurpose::Follow);
        return false;
    }

    // A finger down and up on the middle of a button as drawn.
    void Tap(engine::Button* button) {
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(TapRect(button->gameObject(), [this] { Step(); }))
            << "a button with a rectangle";
    }

    // Puts a ball in the air beside the course with its physics on: it falls and reports.
    void PushOffCourse(BallController* ball) {
        ASSERT_NE(ball, nullptr);
        ball->SetBallPhysicActive(true);
        engine::Vector3 at = ball->transform()->position() + engine::Vector3(40.f, 0.f, 0.f);
        ball->transform()->SetPosition(at);
        if (engine::Rigidbody* body = ball->ballBody.get()) {
            body->SetPosition(at);
            body->SetVelocity(engine::Vector3(0.f));
        }
    }

    // Steps until the ball reports a fall; the scene time of the fall, or a negative time.
    float StepUntilFallen(int* falls, int maxFrames = 600) {
        const int before = *falls;
        if (!StepUntil([&] { return *falls > before; }, maxFrames)) return -1.f;
        return engine::Time::time();
    }

    std::vector<nlohmann::json> AnalyticsLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(std::filesystem::path(TempDir()) / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    int AnalyticsCount(const std::string& name) {
        int n = 0;
        for (const auto& j : AnalyticsLines())
            n += j.value("name", "") == name;
        return n;
    }

    std::vector<engine::Disposable> subscriptions;
};
