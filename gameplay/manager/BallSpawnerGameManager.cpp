#include "gameplay/manager/BallSpawnerGameManager.h"

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/audio/AudioClip.h"

namespace Velmaro::Scripts::Manager {

void BallSpawnerGameManager::Reflect(engine::TypeBuilder<BallSpawnerGameManager>& t) {
    t.Field("GameMode", &BallSpawnerGameManager::GameMode)
        .Field("respawnClip", &BallSpawnerGameManager::respawnClip)
        .Field("ballPrefab", &BallSpawnerGameManager::ballPrefab)
        .Field("ballContainer", &BallSpawnerGameManager::ballContainer)
        .Field("cameraGameController", &BallSpawnerGameManager::cameraGameController)
        .Field("ballGraphicDatabase", &BallSpawnerGameManager::ballGraphicDatabase);
}

void BallSpawnerGameManager::Awake() {}

void BallSpawnerGameManager::OnDestroy() {}

int BallSpawnerGameManager::BallGraphicsIndex() const {
    return 0;
}

void BallSpawnerGameManager::SetBallGraphicsIndex(int value) {
    _ballGraphicsIndex = value;
}

void BallSpawnerGameManager::SpawnBall(engine::Transform* spawnPoint, BaseLevel* level) {
    (void)spawnPoint;
    (void)level;
}

void BallSpawnerGameManager::SpawnIndividualBall(engine::Transform* spawnPoint,
                                                 engine::VirtualCamera* virtualCamera) {
    (void)spawnPoint;
    (void)virtualCamera;
}

void BallSpawnerGameManager::SpawnBallDelay(BaseLevel* level) {
    (void)level;
}

void BallSpawnerGameManager::PlayAgain(BaseLevel* level) {
    (void)level;
}

engine::Task BallSpawnerGameManager::SpawnBallDelayAsync(BaseLevel* level) {
    (void)level;
    co_return;
}

engine::Task BallSpawnerGameManager::PlayAgainAsync(BaseLevel* level) {
    (void)level;
    co_return;
}

void BallSpawnerGameManager::KillCurrentBall() {}

void BallSpawnerGameManager::TeleportBall(const engine::Vector3& position) {
    (void)position;
}

void BallSpawnerGameManager::SaveBall() {}

void BallSpawnerGameManager::SpawnBallOnFallen(engine::Transform* spawnPoint,
                                               engine::VirtualCamera* virtualCamera) {
    (void)spawnPoint;
    (void)virtualCamera;
}

void BallSpawnerGameManager::SpawnBallOnBallFallen(BaseLevel* level) {
    (void)level;
}

void BallSpawnerGameManager::DecreaseLife() {}

}  // namespace Velmaro::Scripts::Manager
