/*
 * Runs the loading screen in one coroutine that advances a bar frame by frame and then admits the
 * loaded scene. The bar follows elapsed time, not load progress, so _timeLoad sets the shortest
 * stay on this screen.
 */
#include "framework/app/LoadingManager.h"

#include <algorithm>
#include <memory>

#include "platform/async/RoutineRunner.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/data/SceneManager.h"

void LoadingManager::Awake() {
    int hz = engine::Screen::refreshRate();
    engine::Application::SetTargetFrameRate(hz > 0 ? hz : -1);
}

void LoadingManager::Start() {
    engine::StartRoutine(this, Loading());
    if (engine::AudioClip* clip = _soundLoading.get()) {
        if (engine::AudioSource* source = _sound.get()) {
            source->clip = clip;
            source->loop = true;
            source->Play();
        } else {
            engine::Debug::LogWarning("LoadingManager on '" + gameObject()->name() +
                                      "': a loading sound is set but no audio source plays it");
        }
    }
}

engine::Routine LoadingManager::Loading() {
    std::shared_ptr<engine::AsyncOperation> op =
        engine::SceneManager::LoadSceneAsync(SCENE_TO_LOAD);
    if (!op) co_return;  // the scene manager has said which index is missing
    // Set before the first yield, or a quick load could switch scenes while the bar is still
    // filling.
    op->allowSceneActivation = false;
    while (!op->isDone()) {
        // The load waits at 0.9 while activation is held, so isDone cannot be the test here. The
        // last condition lets this branch run once.
        if (op->progress() >= LOADED_PROGRESS && _fillValue >= 1.f && !op->allowSceneActivation) {
            co_yield engine::WaitForSeconds(ACTIVATION_DELAY);
            op->allowSceneActivation = true;
            co_yield nullptr;
        } else {
            // No fill time means nothing to wait for: a full bar at once, not a division by 0.
            _fillValue = _timeLoad > 0.f
                             ? std::min(1.f, _fillValue + engine::Time::deltaTime() / _timeLoad)
                             : 1.f;
            // With _timeLoad 2 and frames of 0.1 seconds, the fill grows by 0.05 and is full after
            // about 20 frames. It advances without a slider too, so a missing bar does not block
            // the scene.
            if (engine::Slider* slider = _slider.get()) slider->SetValue(_fillValue);
            co_yield nullptr;
        }
    }
    if (op->failed())
        engine::Debug::LogError("LoadingManager: cannot load '" +
                                engine::SceneManager::GetSceneNameByBuildIndex(SCENE_TO_LOAD) +
                                "'; staying on the loading screen");
}
