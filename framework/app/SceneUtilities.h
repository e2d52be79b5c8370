#pragma once
#include <string>

#include "framework/app/IProgress.h"
#include "platform/async/Task.h"
#include "platform/data/SceneManager.h"

// Scene names of the build and the one way the game loads a scene.
class SceneUtilities {
public:
    static constexpr const char* MAIN_SCENE = "Gameplay";
    static constexpr const char* FOOTBALL_SCENE = "FootballScene";
    static constexpr const char* APPLE_SCENE = "AppleScene";
    static constexpr const char* FADING_SCENE = "FadingScene";
    static constexpr const char* RACING_SCENE = "RacingScene";
    static constexpr const char* BONUS_SCENE = "BonusScene";
    static constexpr const char* TIMING_SCENE = "TimingScene";
    static constexpr const char* RANDOM_SCENE = "RandomScene";

    // Loads the named scene, reporting its progress (0 to 1) to `progress` once per frame while
    // the load runs. The task fails with std::runtime_error when the scene cannot be loaded.
    // `progress` may be null; a sink that is a scene object stops hearing once it is destroyed.
    static engine::Task LoadSceneAsync(std::string sceneToLoad, IProgress<float>* progress,
                                       engine::LoadSceneMode loadSceneMode);
};
