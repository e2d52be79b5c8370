#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/app/AppTypes.h"
#include "platform/core/Scene.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneManager.h"
#include "support/EngineFixture.h"

// A build of its own in a scratch folder: "Loading" first, then "Gameplay", each scene written by
// the test. Records when (virtual real time) each scene was loaded.
class LoadingFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        RegisterAppTypes();
        oldRoot_ = engine::Resources::Root();
        engine::Resources::SetRoot(TempDir());
        WriteBuild({"scenes/Loading", "scenes/Gameplay"});
        Write("scenes/Gameplay.json", R"({"objects": [{"name": "Play Marker"}]})");
        loadedHandler_ =
            engine::SceneManager::AddSceneLoaded([this](engine::Scene* s, engine::LoadSceneMode) {
                loaded.push_back({s->name(), eng().realtimeAsDouble()});
            });
    }
    void TearDown() override {
        engine::SceneManager::RemoveSceneLoaded(loadedHandler_);
        engine::Resources::SetRoot(oldRoot_);
        EngineFixture::TearDown();
    }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::path p = std::filesystem::path(TempDir()) / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    void WriteBuild(const std::vector<std::string>& scenes) {
        std::string list;
        for (const std::string& s : scenes)
            list += (list.empty() ? "\"" : ", \"") + s + "\"";
        Write("build.json", "{\"scenes\": [" + list + "]}");
        std::string error;
        ASSERT_TRUE(engine::SceneManager::LoadBuildList(error)) << error;
    }
    // Loads the build's first scene as the app does at start-up.
    void Boot(const std::string& loadingSceneJson) {
        Write("scenes/Loading.json", loadingSceneJson);
        std::string error;
        ASSERT_TRUE(engine::SceneManager::StartWith(0, error)) << error;
    }
    std::string ActiveScene() const {
        engine::Scene* s = engine::SceneManager::GetActiveScene();
        return s ? s->name() : std::string();
    }
    // Steps until the scene is loaded or `limit` seconds have passed; its load time, or -1.
    double StepUntilLoaded(const std::string& scene, float limit) {
        for (int i = 0; i < static_cast<int>(limit * 60.f); ++i) {
            for (auto& [name, at] : loaded)
                if (name == scene) return at;
            Step();
        }
        return -1.0;
    }
    int ErrorsContaining(const std::string& part) const {
        int n = 0;
        for (auto& [l, m] : logs)
            if (l == engine::LogLevel::Error && m.find(part) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::pair<std::string, double>> loaded;

private:
    std::string oldRoot_;
    int loadedHandler_ = 0;
};
