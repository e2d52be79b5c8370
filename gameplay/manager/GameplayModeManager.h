#pragma once
#include <string>

#include "framework/app/IProgress.h"
#include "gameplay/manager/GameplayMode.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/SceneManager.h"

namespace Velmaro::Scripts::GameEntities::Levels {
class BaseLevel;
}

namespace Velmaro::Scripts::Manager {

class LevelGameManager;
class BallSpawnerGameManager;
class CameraGameController;

// Moves the player between the standard chain and the single level of a special play mode,
// behind a curtain; can also load another scene with progress.
class GameplayModeManager : public engine::Component, public IProgress<float> {
public:
    using BaseLevel = GameEntities::Levels::BaseLevel;

    // Standard -> Switching -> Special -> SwitchingBack -> Standard; a request in any other
    // state is ignored.
    enum class SwitchState { Standard, Switching, Special, SwitchingBack };

    static constexpr float CAMERA_BACK_OFF = 10.f;
    static constexpr float FOLLOW_CAMERA_DELAY = 1.f;
    static constexpr float PROGRESS_SCALE = 0.9f;

    static void Reflect(engine::TypeBuilder<GameplayModeManager>& t);

    float earlyTime = 0.1f;
    float lateTime = 0.1f;
    engine::Ref<Manager::LevelGameManager> levelGameManager;
    engine::Ref<Manager::BallSpawnerGameManager> ballSpawnerGameManager;
    engine::Ref<Manager::CameraGameController> cameraGameController;
    engine::Ref<engine::Transform> specialLevelContainer;
    engine::Ref<engine::Transform> levelContainer;
    engine::Vector3 asphaltPosition{0.f};
    engine::Vector3 footBallPosition{0.f};
    engine::Vector3 racingPosition{0.f};
    engine::Vector3 fadingPosition{0.f};
    engine::Vector3 timingPosition{0.f};
    engine::Vector3 applePosition{0.f};
    engine::Vector3 bonusPosition{0.f};
    engine::Vector3 randomPosition{0.f};
    float switchGameModeDuration = 1.3f;
    float tinyTimeSwitch = 0.2f;
    engine::Ref<engine::GameObject> fadeCurtain;

    void SwitchToOtherPlayMode(GameplayMode mode);
    void SwitchBackToStandardPlayMode();
    void LoadOtherScene(const std::string& sceneToLoad, engine::LoadSceneMode loadSceneMode);
    void Report(float value) override;
    engine::Vector3 GetLevelSpawnPosition(GameplayMode mode) const;

    SwitchState State() const { return _state; }
    // The mode being played or switched to; Standard outside a special mode.
    GameplayMode ActiveMode() const { return _activeMode; }
    float LoadSceneProgress() const { return _loadSceneProgress; }

    void Awake() override;

private:
    engine::Task SwitchToOtherPlayModeAsync(GameplayMode mode, engine::Ref<BaseLevel> level);
    engine::Task SwitchBackToStandardPlayModeAsync();
    // Touches nothing of this component after the load: a single-mode load destroys it.
    static engine::Task LoadOtherSceneAsync(engine::Ref<GameplayModeManager> self,
                                            std::string sceneToLoad,
                                            engine::LoadSceneMode loadSceneMode, float early,
                                            float late);
    void ShowCurtain() const;
    void SetControl(bool active) const;
    // Gives the special level's pick-ups back and destroys it.
    static void ReleaseSpecialLevel();
    // Any camera still aimed into the special level is aimed at the point instead.
    void RetargetCamerasOffSpecialLevel(BaseLevel* special, engine::Transform* point) const;

    float _loadSceneProgress = 0.f;
    engine::CancellationToken _token;
    SwitchState _state = SwitchState::Standard;
    GameplayMode _activeMode = GameplayMode::Standard;
    // What the switch back restores.
    engine::Ref<BaseLevel> _standardLevel;
    GameplayMode _standardGameMode = GameplayMode::Standard;
};

}  // namespace Velmaro::Scripts::Manager
