#include "framework/app/LoadingScene.h"

#include <exception>
#include <string>

#include "framework/app/SceneUtilities.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

void LoadingScene::Awake() {
    int hz = engine::Screen::refreshRate();
    engine::Application::SetTargetFrameRate(hz > 0 ? hz : -1);
}

void LoadingScene::Start() {
    LoadMainScene().Forget();
}

void LoadingScene::Report(float value) {
    if (engine::Image* bar = loadingBar.get()) bar->SetFillAmount(value / LOADED_PROGRESS);
}

engine::Task LoadingScene::LoadMainScene() {
    engine::Ref<LoadingScene> self(this);
    co_await engine::Task::Delay(START_DELAY);
    if (!self) co_return;  // the screen went away before the load began
    try {
        co_await SceneUtilities::LoadSceneAsync(SceneUtilities::MAIN_SCENE, this,
                                                engine::LoadSceneMode::Single);
    } catch (const std::exception& e) {
        // Otherwise the player would sit on a bar that never fills with nothing said anywhere.
        engine::Debug::LogError(std::string("LoadingScene: cannot load '") +
                                SceneUtilities::MAIN_SCENE + "': " + e.what());
    }
}
