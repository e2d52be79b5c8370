#include "gameplay/manager/GameManager.h"

#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameplayModeManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"
#include "ui/panels/UIManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::Manager {

engine::Ref<GameManager> GameManager::_instance;

void GameManager::Reflect(engine::TypeBuilder<GameManager>& t) {
    t.Field("levelContainer", &GameManager::levelContainer)
        .Field("specialLevelContainer", &GameManager::specialLevelContainer)
        .Field("ballControllerContainer", &GameManager::ballControllerContainer)
        .Field("asphaltPosition", &GameManager::asphaltPosition)
        .Field("specialRacePosition", &GameManager::specialRacePosition)
        .Field("miniGamePosition", &GameManager::miniGamePosition)
        .Field("cameraGameController", &GameManager::cameraGameController)
        .Field("pickUpGameManager", &GameManager::pickUpGameManager)
        .Field("levelGameManager", &GameManager::levelGameManager)
        .Field("gameplayModeManager", &GameManager::gameplayModeManager)
        .Field("ballSpawnerGameManager", &GameManager::ballSpawnerGameManager)
        .Field("levelDatabase", &GameManager::levelDatabase)
        .Field("graphicDatabase", &GameManager::graphicDatabase)
        .Field("skyboxDatabase", &GameManager::skyboxDatabase)
        .Field("fadeCurtain", &GameManager::fadeCurtain)
        .Field("ballPrefab", &GameManager::ballPrefab)
        .Field("asphaltBallBotPrefab", &GameManager::asphaltBallBotPrefab)
        .Field("raceBaLLBotPrefab", &GameManager::raceBaLLBotPrefab)
        .Field("mainCameraOveriderSkybox", &GameManager::mainCameraOveriderSkybox)
        .Field("secondCameraOverideSkybox", &GameManager::secondCameraOverideSkybox)
        .Field("GameMode", &GameManager::GameMode)
        .Field("uiManager", &GameManager::uiManager)
        .Field("endgameDelayDuration", &GameManager::endgameDelayDuration)
        .Field("switchGameModeDuration", &GameManager::switchGameModeDuration)
        .Field("confetti", &GameManager::confetti);
}

GameManager* GameManager::Instance() {
    return _instance.get();
}

void GameManager::Awake() {
    HasPassedFirstLevel = false;

    _screenRefreshRate = engine::Screen::refreshRate();
    engine::Application::SetTargetFrameRate(_screenRefreshRate == 0 ? TARGET_FRAMERATE
                                                                    : _screenRefreshRate);

    _skyboxIndex = ValidStoredIndex(engine::PlayerPrefs::GetInt(SKYBOX_KEY, 0), SkyboxCount());
    _ballGraphicIndex =
        ValidStoredIndex(engine::PlayerPrefs::GetInt(BALL_GRAPHIC_KEY, 0), BallGraphicCount());

    // The saved sky on the main camera; the portal camera shows any sky.
    if (skyboxDatabase) {
        if (engine::Skybox* main = mainCameraOveriderSkybox.get())
            if (const auto* sky = skyboxDatabase->GetSkybox(_skyboxIndex))
                main->SetMaterial(sky->Skybox.get());
        if (engine::Skybox* portal = secondCameraOverideSkybox.get())
            if (const auto* sky = skyboxDatabase->GetRandomSkybox())
                portal->SetMaterial(sky->Skybox.get());
    }

    _token = engine::GetCancellationTokenOnDestroy(this);

    _instance = this;
}

void GameManager::OnDestroy() {
    if (_instance.get() == this) _instance.Reset();
}

void GameManager::SetSkyboxIndex(int value) {
    _skyboxIndex = value;
    engine::PlayerPrefs::SetInt(SKYBOX_KEY, value);
}

void GameManager::SetBallGraphicIndex(int value) {
    _ballGraphicIndex = value;
    engine::PlayerPrefs::SetInt(BALL_GRAPHIC_KEY, value);
}

int GameManager::SkyboxCount() const {
    return skyboxDatabase ? skyboxDatabase->Size() : 0;
}

int GameManager::BallGraphicCount() const {
    return graphicDatabase ? graphicDatabase->Size() : 0;
}

void GameManager::PauseResume(bool isPause) {
    engine::Time::SetTimeScale(isPause ? 0.f : 1.f);
}

void GameManager::OnEnable() {}

void GameManager::Start() {}

void GameManager::OnDisable() {}

void GameManager::StartNewLevel() {}

void GameManager::ShowStartMenu() {}

void GameManager::SaveLevel(int collectedCoin, int multiply) {
    (void)collectedCoin;
    (void)multiply;
}

void GameManager::PlayAgain(bool isGetBall) {
    (void)isGetBall;
}

void GameManager::Refill() {}

void GameManager::NextLevel() {}

void GameManager::SwitchCamera(CameraPurpose purpose) {
    (void)purpose;
}

void GameManager::SwitchSkybox(int skybox) {
    (void)skybox;
}

void GameManager::SwitchBallGraphic(int index) {
    (void)index;
}

void GameManager::LevelComplete() {}

void GameManager::OnFallen() {}

void GameManager::ChangePortal() {}

void GameManager::SetNextPortal() {}

void GameManager::ShowRewardAndEndGame() {}

int GameManager::ValidStoredIndex(int stored, int count) {
    if (stored < 0) return 0;
    if (count > 0 && stored >= count) return 0;
    return stored;
}

}  // namespace Velmaro::Scripts::Manager
