#pragma once
#include "gameplay/database/BallGraphicDatabase.h"
#include "gameplay/manager/CameraGameController.h"
#include "gameplay/manager/GameplayMode.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/CancellationTokenSource.h"
#include "platform/async/Task.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {
class AudioClip;
class VirtualCamera;
}  // namespace engine

namespace Velmaro::Scripts::GameEntities::Levels {
class BaseLevel;
}
namespace Velmaro::Scripts::GameEntities::Player {
class BallController;
}

namespace Velmaro::Scripts::Manager {

class LevelGameManager;

// Puts the player's ball into the world and keeps the spare balls: the first spawn, the
// respawn after a fall (one spare ball spent, or the no-ball panel), the restart of a level.
class BallSpawnerGameManager : public engine::Component {
public:
    using BaseLevel = GameEntities::Levels::BaseLevel;
    using BallController = GameEntities::Player::BallController;

    static constexpr const char* BALL_LIFE_KEY = "_ballLife";
    static constexpr const char* BALL_GRAPHIC_KEY = "_ballGraphic";
    static constexpr int MIN_LIFE = -1;
    static constexpr int MAX_LIFE = 5;

    static void Reflect(engine::TypeBuilder<BallSpawnerGameManager>& t);

    GameplayMode GameMode = GameplayMode::Standard;
    engine::Ref<engine::AudioClip> respawnClip;
    engine::Ref<BallController> ballPrefab;
    engine::Ref<engine::Transform> ballContainer;
    engine::Ref<Manager::CameraGameController> cameraGameController;
    engine::Ref<GameEntities::Database::BallGraphicDatabase> ballGraphicDatabase;

    int Life() const { return _life; }
    // True from a fall until its ball stands (or the no-ball panel opens).
    bool IsRespawning() const { return _isRespawning; }
    void SetLife(int value) { _life = value; }
    // Reads "_ballGraphic" from the store on every call.
    int BallGraphicsIndex() const;
    void SetBallGraphicsIndex(int value);
    BallController* CurrentBall() const { return _currentBall.get(); }
    GameEntities::Database::BallGraphicDatabase* BallGraphicDatabase() const {
        return ballGraphicDatabase.get();
    }

    void SpawnBall(engine::Transform* spawnPoint, BaseLevel* level);
    void SpawnIndividualBall(engine::Transform* spawnPoint, engine::VirtualCamera* virtualCamera);
    // Start the two routines and return at once.
    void SpawnBallDelay(BaseLevel* level);
    void PlayAgain(BaseLevel* level);
    // The respawn after a fall; one runs at a time.
    engine::Task SpawnBallDelayAsync(BaseLevel* level);
    // The restart of a level at its first checkpoint; cancels a pending respawn.
    engine::Task PlayAgainAsync(BaseLevel* level);
    void KillCurrentBall();
    void TeleportBall(const engine::Vector3& position);
    // Stores "_ballLife".
    void SaveBall();
    void SpawnBallOnFallen(engine::Transform* spawnPoint, engine::VirtualCamera* virtualCamera);

    void Awake() override;
    void OnDestroy() override;

private:
    // A ball of the chosen skin at the point, now the current one (none without a point).
    BallController* SpawnSkinnedBall(engine::Transform* spawnPoint);
    void SpawnBallOnBallFallen(BaseLevel* level);
    void DecreaseLife();
    // The follow camera switched off, then placed behind the checkpoint and switched on.
    void HideFollowCamera();
    void PlaceFollowCameraBehind(engine::Transform* checkPoint);
    // The chain's current level, read again after each wait: a restart may have rebuilt it.
    BaseLevel* ChainLevel(BaseLevel* fallback) const;
    // A token for a new routine that a restart cancels; cancels the one before it.
    engine::CancellationToken BeginRoutine();

    int _life = 2;
    int _ballGraphicsIndex = 0;
    engine::CancellationToken _token;
    engine::Ref<BallController> _currentBall;
    engine::Ref<BallController> _fallenBall;
    engine::Ref<engine::Transform> _currentCheckPoint;
    engine::Ref<Manager::LevelGameManager> _levelGameManager;
    // The pending respawn or restart; fires with _token too.
    engine::CancellationTokenSource _routine;
    bool _isRespawning = false;
    int _respawnSerial = 0;
};

}  // namespace Velmaro::Scripts::Manager
