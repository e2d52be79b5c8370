#include "gameplay/manager/LevelGameManager.h"

#include "gameplay/levels/BaseLevel.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/PickUpGameManager.h"

namespace Velmaro::Scripts::Manager {

void LevelGameManager::Reflect(engine::TypeBuilder<LevelGameManager>& t) {
    t.Field("pickUpGameManager", &LevelGameManager::pickUpGameManager)
        .Field("cameraGameController", &LevelGameManager::cameraGameController)
        .Field("ballSpawnerGameManager", &LevelGameManager::ballSpawnerGameManager)
        .Field("levelDatabase", &LevelGameManager::levelDatabase)
        .Field("footballLevelDatabase", &LevelGameManager::footballLevelDatabase)
        .Field("racingLevelDatabase", &LevelGameManager::racingLevelDatabase)
        .Field("fadingLevelDatabase", &LevelGameManager::fadingLevelDatabase)
        .Field("timingLevelDatabase", &LevelGameManager::timingLevelDatabase)
        .Field("appleLevelDatabase", &LevelGameManager::appleLevelDatabase)
        .Field("bonusLevelDatabase", &LevelGameManager::bonusLevelDatabase)
        .Field("levelContainer", &LevelGameManager::levelContainer)
        .Field("specialLevelContainer", &LevelGameManager::specialLevelContainer)
        .Field("maxLevel", &LevelGameManager::maxLevel)
        .Field("startLoopRange", &LevelGameManager::startLoopRange)
        .Field("endgameDelayDuration", &LevelGameManager::endgameDelayDuration);
}

void LevelGameManager::Awake() {}

void LevelGameManager::SpawnLevelInNormalMode() {}

void LevelGameManager::LoadNextLevelInNormalMode() {}

void LevelGameManager::SaveLevel() {}

void LevelGameManager::ResetCurrentLevel() {}

void LevelGameManager::SetCheckPoint(engine::Transform* checkPoint) {
    (void)checkPoint;
}

LevelGameManager::BaseLevel* LevelGameManager::GetSpecialLevel(GameplayMode mode) const {
    (void)mode;
    return nullptr;
}

LevelGameManager::BaseLevel* LevelGameManager::SpawnIndividualLevel(
    BaseLevel* level, const engine::Vector3& position, const engine::Quaternion& rotation,
    engine::Transform* container) {
    (void)level;
    (void)position;
    (void)rotation;
    (void)container;
    return nullptr;
}

void LevelGameManager::NormalLevelComplete(std::function<void()> turnOffMenu,
                                           std::function<void()> showReward) {
    (void)turnOffMenu;
    (void)showReward;
}

void LevelGameManager::OtherModeLevelComplete(std::function<void()> turnOffMenu,
                                              std::function<void()> showReward) {
    (void)turnOffMenu;
    (void)showReward;
}

void LevelGameManager::LoadPairLevel(const engine::Vector3& position,
                                     const engine::Quaternion& rotation) {
    (void)position;
    (void)rotation;
}

void LevelGameManager::LoadLevelIndexes() {}

void LevelGameManager::RestoreCurrentLevel(BaseLevel* level) {
    _currentLevel = level;
    _currentCheckPoint = level ? level->CurrentCheckPoint.get() : nullptr;
}

}  // namespace Velmaro::Scripts::Manager
