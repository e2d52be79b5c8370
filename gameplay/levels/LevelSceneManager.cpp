/*
 * Puts a ball into a test scene and brings it back after each fall. Start either spawns at the
 * scene's own spawner point or instantiates the level named by levelName and spawns at its first
 * checkpoint. From then on the shared BallController events drive the component: a checkpoint
 * event moves _currentCheckPoint, and a fall event starts the respawn coroutine, which reads that
 * checkpoint after a delay. Both routes end in SpawnBall, which records the new ball in
 * _currentBall.
 */
#include "gameplay/levels/LevelSceneManager.h"

#include "framework/pool/SimplePool.h"
#include "gameplay/levels/CheckPoint.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/data/Resources.h"
#include "platform/rx/Disposable.h"

using Velmaro::Scripts::GameEntities::Levels::BaseLevel;
using Velmaro::Scripts::GameEntities::Levels::BehindCheckPoint;
using Velmaro::Scripts::GameEntities::Player::BallController;

namespace {
const std::string LEVEL_FOLDER = "LevelPaths/";
constexpr float RESPAWN_DELAY = 1.f;
}  // namespace

void LevelSceneManager::Reflect(engine::TypeBuilder<LevelSceneManager>& t) {
    t.Field("isManualBuildWorld", &LevelSceneManager::isManualBuildWorld)
        .Field("levelName", &LevelSceneManager::levelName)
        .Field("_ballGraphicIndex", &LevelSceneManager::_ballGraphicIndex)
        .Field("ballSpawnerPoint", &LevelSceneManager::ballSpawnerPoint)
        .Field("ballControllerContainer", &LevelSceneManager::ballControllerContainer)
        .Field("groundFloor", &LevelSceneManager::groundFloor)
        .Field("graphicDatabase", &LevelSceneManager::graphicDatabase)
        .Field("ballPrefab", &LevelSceneManager::ballPrefab)
        .Field("followCamera", &LevelSceneManager::followCamera);
}

void LevelSceneManager::Awake() {
    // Taken before the subscriptions, because the fall handler passes this token to each respawn;
    // it stops a pending respawn when the component is destroyed.
    _token = engine::GetCancellationTokenOnDestroy(this);
    BallController::OnFallen()
        .Subscribe([this](const bool&) { RespawnAsync(_token).Forget(); })
        .AddTo(this);
    BallController::OnCheckPoint()
        .Subscribe([this](engine::Transform* const& checkPoint) { OnCheckPoint(checkPoint); })
        .AddTo(this);
    BallController::OnPortalChange().Subscribe([](const bool&) {}).AddTo(this);
}

void LevelSceneManager::Start() {
    if (engine::GameObject* floor = groundFloor.get()) floor->SetActive(!isManualBuildWorld);
    // With the flag off no level is loaded, so _currentLevel stays empty and checkpoints are kept
    // here alone.
    if (!isManualBuildWorld) {
        _currentCheckPoint = ballSpawnerPoint;
        SpawnBall(ballSpawnerPoint.get());
        return;
    }
    if (levelName.empty()) return;
    // A name such as Test1 becomes the resource path LevelPaths/Test1.
    levelPath = LEVEL_FOLDER + levelName;
    auto* level = engine::Resources::Get().Load<BaseLevel>(levelPath);
    if (!level) return;
    engine::GameObject* made =
        engine::Instantiate(level->gameObject(), engine::Vec3::zero, engine::Quat::identity);
    BaseLevel* current = made ? made->GetComponent<BaseLevel>() : nullptr;
    _currentLevel = current;
    if (!current) return;
    // Live, as the level chain makes the level being played: traps moving, finish gate on.
    current->SetLevelDynamic(true);
    _currentCheckPoint = current->firstCheckPoint;
    SpawnBall(_currentCheckPoint.get());
}

void LevelSceneManager::SpawnBall(engine::Transform* point) {
    if (!point) return;
    BallController* ball = SimplePool::Spawn(ballPrefab.get(), ballControllerContainer.get(),
                                             point->position(), point->rotation());
    _currentBall = ball;
    if (!ball) return;
    if (graphicDatabase) ball->InitGraphic(graphicDatabase->GetBallGraphic(_ballGraphicIndex));
    engine::VirtualCamera* camera = followCamera.get();
    if (camera) {
        // The camera starts on the spawn point, not on the ball; the ball then receives the same
        // camera, which may be null, through InitCamera.
        camera->SetFollow(point);
        camera->SetLookAt(point);
    }
    ball->InitCamera(camera);
    ball->ActiveBall();
}

void LevelSceneManager::OnCheckPoint(engine::Transform* checkPoint) {
    _currentCheckPoint = checkPoint;
    if (BaseLevel* level = _currentLevel.get()) level->CurrentCheckPoint = checkPoint;
}

engine::Task LevelSceneManager::RespawnAsync(engine::CancellationToken token) {
    // Remembered first, because SpawnBall overwrites _currentBall while the fallen ball still has
    // to go back to the pool.
    _fallenBall = _currentBall;
    if (engine::VirtualCamera* camera = followCamera.get()) {
        camera->SetEnabled(false);
        camera->gameObject()->SetActive(false);
    }
    co_await engine::Task::Delay(RESPAWN_DELAY, token);
    // Read after the delay, so a checkpoint event during the wait still counts. Camera and ball
    // then use this same point.
    engine::Transform* checkPoint = _currentCheckPoint.get();
    if (engine::VirtualCamera* camera = followCamera.get()) {
        engine::Transform* rig = camera->transform();
        rig->SetRotation(engine::Quat::identity);
        if (checkPoint) rig->SetPosition(BehindCheckPoint(*checkPoint));
    }
    // Lasts about one frame, with the camera object still inactive after its move.
    co_await engine::Task::Delay(engine::Time::deltaTime(), token);
    SpawnBall(checkPoint);
    if (BallController* fallen = _fallenBall.get()) SimplePool::Despawn(fallen->gameObject());
    _fallenBall.Reset();
    if (engine::VirtualCamera* camera = followCamera.get()) {
        camera->gameObject()->SetActive(true);
        camera->SetEnabled(true);
    }
}
