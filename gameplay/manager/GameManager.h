#pragma once
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/database/LevelDatabase.h"
#include "gameplay/database/SkyboxDatabase.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/CameraPurpose.h"
#include "gameplay/manager/GameplayMode.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Skybox.h"

namespace Velmaro::Scripts::UI {
class UIManager;
}

namespace Velmaro::Scripts::Manager {

class PickUpGameManager;
class LevelGameManager;
class GameplayModeManager;
class BallSpawnerGameManager;

// The play scene's central manager and the one global way into gameplay: the other managers,
// the cameras, the UI hub, the player's flags and the stored sky and skin indexes.
class GameManager : public engine::Component {
public:
    static constexpr int TARGET_FRAMERATE = -1;
    static constexpr const char* PREVIOUS_LEVEL_INDEX_KEY = "_previousLevel";
    static constexpr const char* CURRENT_LEVEL_INDEX_KEY = "_currentLevel";
    static constexpr const char* NEXT_LEVEL_INDEX_KEY = "_nextLevel";
    static constexpr const char* BALL_LIFE_KEY = "_ballLife";
    static constexpr const char* SKYBOX_KEY = "_skybox";
    static constexpr const char* BALL_GRAPHIC_KEY = "_ballGraphic";
    static constexpr const char* COLLECTED_COINS_KEY = "_collectedCoins";
    static constexpr const char* COLLECTED_KEYS_KEY = "_collectedKeys";

    // A field whose type is only forward-declared here (the wallet, the level chain, the
    // play-mode switch, the UI hub) is registered once that type exists.
    static void Reflect(engine::TypeBuilder<GameManager>& t);

    engine::Ref<engine::Transform> levelContainer;
    engine::Ref<engine::Transform> specialLevelContainer;
    engine::Ref<engine::Transform> ballControllerContainer;
    engine::Vector3 asphaltPosition{0.f};
    engine::Vector3 specialRacePosition{0.f};
    engine::Vector3 miniGamePosition{0.f};
    engine::Ref<Manager::CameraGameController> cameraGameController;
    engine::Ref<Manager::PickUpGameManager> pickUpGameManager;
    engine::Ref<Manager::LevelGameManager> levelGameManager;
    engine::Ref<Manager::GameplayModeManager> gameplayModeManager;
    engine::Ref<Manager::BallSpawnerGameManager> ballSpawnerGameManager;
    engine::Ref<GameEntities::Database::LevelDatabase> levelDatabase;
    engine::Ref<GameEntities::Database::BallGraphicDatabase> graphicDatabase;
    engine::Ref<GameEntities::Database::SkyboxDatabase> skyboxDatabase;
    engine::Ref<engine::GameObject> fadeCurtain;
    // Templates: the ball's and the bots' root objects.
    engine::Ref<engine::GameObject> ballPrefab;
    engine::Ref<engine::GameObject> asphaltBallBotPrefab;
    engine::Ref<engine::GameObject> raceBaLLBotPrefab;
    engine::Ref<engine::Skybox> mainCameraOveriderSkybox;
    engine::Ref<engine::Skybox> secondCameraOverideSkybox;
    Manager::GameplayMode GameMode = static_cast<Manager::GameplayMode>(0);
    engine::Ref<UI::UIManager> uiManager;
    float endgameDelayDuration = 3.f;
    float switchGameModeDuration = 1.5f;
    engine::Ref<engine::ParticleSystem> confetti;

    bool HasPassedFirstLevel = false;
    bool IsControllable = false;
    bool IsWorldChoosen = false;

    // None before the play scene's game manager has finished its creation and after it is gone.
    static GameManager* Instance();

    Manager::CameraGameController* CameraGameController() const {
        return cameraGameController.get();
    }
    Manager::PickUpGameManager* PickUpGameManager() const { return pickUpGameManager.get(); }
    Manager::BallSpawnerGameManager* BallSpawnerGameManager() const {
        return ballSpawnerGameManager.get();
    }
    Manager::LevelGameManager* LevelGameManager() const { return levelGameManager.get(); }
    Manager::GameplayModeManager* GameplayModeManager() const { return gameplayModeManager.get(); }
    UI::UIManager* UIManager() const { return uiManager.get(); }

    int SkyboxIndex() const { return _skyboxIndex; }
    // Stores "_skybox", even when the value does not change.
    void SetSkyboxIndex(int value);
    int BallGraphicIndex() const { return _ballGraphicIndex; }
    // Stores "_ballGraphic", even when the value does not change.
    void SetBallGraphicIndex(int value);
    int SkyboxCount() const;
    int BallGraphicCount() const;

    void PauseResume(bool isPause);

    // The level loop, driven by the panels.
    void StartNewLevel();
    void ShowStartMenu();
    // The end-of-level reward, right after the chain has advanced: coins, then the level
    // indexes, coins and keys in one commit.
    void SaveLevel(int collectedCoin, int multiply);
    // false: the no-ball panel's play again, which also takes the spare balls to 0.
    void PlayAgain(bool isGetBall);
    void Refill();
    void NextLevel();
    void SwitchCamera(CameraPurpose purpose);
    // Previews; the shop stores a choice itself.
    void SwitchSkybox(int skybox);
    void SwitchBallGraphic(int index);

    // What the end of a level opens after the coin and key bar: nothing outside the Standard
    // mode, the lucky chests from three keys on, the end-of-level panel below.
    enum class EndPanel { None, EndGamePanel, LuckyChests };
    EndPanel EndPanelToOpen() const;
    // From the finish gate until the end panels take over.
    bool IsCompletingLevel() const { return _isCompletingLevel; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void LevelComplete();
    void OnFallen();
    void ChangePortal();
    void SetNextPortal();
    void ShowRewardAndEndGame();
    engine::Task LevelCompleteAsync();
    const engine::Material* SkyMaterial(int index) const;

    // A stored index that a database no longer holds (or a negative one) reads as the first.
    static int ValidStoredIndex(int stored, int count);

    static engine::Ref<GameManager> _instance;

    int _screenRefreshRate = 0;
    int _skyboxIndex = 0;
    int _ballGraphicIndex = 0;
    engine::CancellationToken _token;
    engine::Ref<engine::Transform> _nextLevelStartPoint;
    engine::Ref<engine::Transform> _currentCheckPoint;
    int _portalHandler = 0;
    bool _isCompletingLevel = false;
};

}  // namespace Velmaro::Scripts::Manager
