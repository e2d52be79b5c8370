#pragma once
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "framework/audio/FrameworkAudioTypes.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/UserLogServer.h"
#include "framework/userlog/UserLogTypes.h"
#include "gameplay/manager/CameraManager.h"
#include "gameplay/manager/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessHost.h"
#include "platform/core/Layers.h"
#include "platform/core/Log.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiTypes.h"
#include "support/GameTypes.h"
#include "support/Taps.h"
#include "ui/panels/StartMenu.h"
#include "ui/panels/UIManager.h"
#include "ui/panels/UiPanelTypes.h"

// The shipped play scene on the headless host, played through its menus as a person would:
// buttons are found by their objects and tapped at their place on the screen. Launch and Quit
// can run more than once in a test, on the same data folder, as the player leaving the game and
// starting it again.
class MenuSceneFixture : public ::testing::Test {
protected:
    using GameManager = Velmaro::Scripts::Manager::GameManager;
    using StartMenu = Velmaro::Scripts::UI::StartMenu;

    void SetUp() override {
        engine::Debug::SetLogEnabled(false);
        sink_ = engine::Debug::AddSink([this](engine::LogLevel level, std::string_view m) {
            if (level != engine::LogLevel::Info) problems.emplace_back(m);
        });
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("skyroll-menus-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataDir_);
        std::filesystem::create_directories(dataDir_);
    }
    void TearDown() override {
        Quit();
        engine::Debug::RemoveSink(sink_);
        std::filesystem::remove_all(dataDir_);
    }

    // Starts the game on the data folder and waits until the start menu's tap button is usable.
    void Launch() {
        Quit();
        engine::HostSettings s;
        s.dataPath = dataDir_.string();
        engine_ = std::make_unique<engine::Engine>(s);
        host_ = std::make_unique<engine::HeadlessHost>(*engine_);
        PrepareGameTypes();
        engine::AnalyticsService::Get();
        Brastel::Scripts::Common::UserLogServer::UserLogServer::LogServer().InitComplete(true);
        ASSERT_NO_FATAL_FAILURE(LoadShippedProject());
        std::string error;
        const int index = engine::SceneManager::GetBuildIndexByName("Gameplay");
        ASSERT_GE(index, 0);
        ASSERT_TRUE(engine::SceneManager::StartWith(index, error)) << error;
        ASSERT_NE(GameManager::Instance(), nullptr);
        Step();
        ShowStartMenu();
        Seconds(1.1f);
    }
    void Quit() {
        if (!engine_) return;
        CameraManager::Release();
        SimplePool::ClearPool();
        engine::SceneManager::ClearStartupHooks();
        host_.reset();
        engine_.reset();
        engine::LayerMask::ResetNames();
    }

    // The game manager shows the start menu before its first frame; shown the same way here
    // when it has not.
    void ShowStartMenu() {
        StartMenu* menu = Menu();
        ASSERT_NE(menu, nullptr) << "the hub holds the start menu";
        if (menu->gameObject()->activeSelf()) return;
        menu->gameObject()->SetActive(true);
        menu->UpdateLevel();
        menu->FadeInOut(false);
    }

    void Step(int frames = 1) { host_->Step(frames); }
    void Seconds(float s) { Step(static_cast<int>(s * 60.f + 0.5f)); }

    GameManager* Gm() { return GameManager::Instance(); }
    Velmaro::Scripts::UI::UIManager* Hub() { return Gm() ? Gm()->UIManager() : nullptr; }
    StartMenu* Menu() { return Hub() ? Hub()->StartMenu() : nullptr; }
    // An active object of the scene by name.
    engine::GameObject* Object(const std::string& name) { return engine_->Find(name); }

    // A finger down and up on the middle of the object's rectangle; false when there is no
    // such active object.
    bool Tap(const std::string& name) {
        return TapRect(Object(name), [this] { Step(); });
    }

    // The events of that name that reached analytics.jsonl, in order.
    std::vector<nlohmann::json> Sent(const std::string& event) {
        std::vector<nlohmann::json> out;
        std::ifstream in(dataDir_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_object() && j.value("name", "") == event) out.push_back(j);
        }
        return out;
    }

    std::vector<std::string> problems;

    // The game's data folder, for files the game reads at start (sdk.json).
    const std::filesystem::path& DataDir() const { return dataDir_; }
    engine::HeadlessHost& Host() { return *host_; }

private:
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::HeadlessHost> host_;
    std::filesystem::path dataDir_;
    int sink_ = 0;
};
