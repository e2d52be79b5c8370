/*
 * Spawns, replaces and removes the player's ball and keeps the count of spare balls and the chosen
 * skin in PlayerPrefs. A fall runs SpawnBallDelayAsync, which hides the camera, places it behind
 * the checkpoint, takes a life and spawns; a restart runs PlayAgainAsync along a similar path from
 * the first checkpoint. The two share _routine, so starting one cancels the other. _fallenBall and
 * _currentBall carry the old and new ball between the steps, and an update message tells listeners
 * to read the state again.
 */
#include "gameplay/manager/BallSpawnerGameManager.h"

#include <algorithm>
#include <string>

#include "framework/audio/MusicController.h"
#include "framework/pool/SimplePool.h"
#include "framework/userlog/TimeManager.h"
#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/CheckPoint.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/async/LifetimeTrigger.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/rx/MessageBroker.h"
#include "platform/storage/PlayerPrefs.h"
#include "ui/effects/RespawnBallLife.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::Manager {

namespace {
using GameEntities::Levels::BallLifePreview;
using GameEntities::Levels::BehindCheckPoint;
using GameEntities::Levels::UpdateCurrentLevelMessage;

// From fall to new ball the three waits add up to 0.05 + 0.1 + 0.49 = 0.64 seconds.
constexpr float CAMERA_OFF_WAIT = 0.05f;
constexpr float CAMERA_ON_WAIT = 0.1f;
constexpr float NEW_BALL_WAIT = 0.49f;

void PublishUpdate() {
    engine::MessageBroker::Default().Publish(UpdateCurrentLevelMessage{});
}
}  // namespace

void BallSpawnerGameManager::Reflect(engine::TypeBuilder<BallSpawnerGameManager>& t) {
    t.Field("GameMode", &BallSpawnerGameManager::GameMode)
        .Field("respawnClip", &BallSpawnerGameManager::respawnClip)
        .Field("ballPrefab", &BallSpawnerGameManager::ballPrefab)
        .Field("ballContainer", &BallSpawnerGameManager::ballContainer)
        .Field("cameraGameController", &BallSpawnerGameManager::cameraGameController)
        .Field("ballGraphicDatabase", &BallSpawnerGameManager::ballGraphicDatabase);
}

void BallSpawnerGameManager::Awake() {
    _token = engine::GetCancellationTokenOnDestroy(this);
    if (!cameraGameController) cameraGameController = GetComponent<CameraGameController>();
    _levelGameManager = GetComponent<LevelGameManager>();
    const int stored = engine::PlayerPrefs::GetInt(BALL_LIFE_KEY, 2);
    // An out-of-range save is corrected in memory here; it reaches storage at the next SaveBall.
    _life = std::clamp(stored, MIN_LIFE, MAX_LIFE);
    if (_life != stored)
        engine::Debug::LogWarning("Saved spare balls \"_ballLife\" = " + std::to_string(stored) +
                                  " is out of range; using " + std::to_string(_life));
    _ballGraphicsIndex = engine::PlayerPrefs::GetInt(BALL_GRAPHIC_KEY, 0);
}

void BallSpawnerGameManager::OnDestroy() {
    _routine.Cancel();
}

// Reads storage rather than _ballGraphicsIndex, so a skin saved elsewhere under the same key is
// picked up.
int BallSpawnerGameManager::BallGraphicsIndex() const {
    return engine::PlayerPrefs::GetInt(BALL_GRAPHIC_KEY, 0);
}

void BallSpawnerGameManager::SetBallGraphicsIndex(int value) {
    _ballGraphicsIndex = value;
    engine::PlayerPrefs::SetInt(BALL_GRAPHIC_KEY, value);
}

BallSpawnerGameManager::BallController* BallSpawnerGameManager::SpawnSkinnedBall(
    engine::Transform* spawnPoint) {
    if (!spawnPoint) return nullptr;
    BallController* ball = SimplePool::Spawn(ballPrefab.get(), ballContainer.get(),
                                             spawnPoint->position(), spawnPoint->rotation());
    // Overwrites the previous ball, so callers that still need it must copy it to _fallenBall
    // first. A null spawn point returns earlier and leaves _currentBall as it was.
    _currentBall = ball;
    if (ball)
        if (auto* skins = ballGraphicDatabase.get())
            ball->InitGraphic(skins->GetBallGraphic(BallGraphicsIndex()));
    return ball;
}

void BallSpawnerGameManager::SpawnBall(engine::Transform* spawnPoint, BaseLevel* level) {
    BallController* ball = SpawnSkinnedBall(spawnPoint);
    if (!ball) return;
    CameraGameController* cams = cameraGameController.get();
    if (cams && level) cams->AimAtLevel(*level);
    if (cams) cams->AimAt(CameraPurpose::Follow, spawnPoint);
    ball->ActiveBall();
    ball->InitCamera(cams ? cams->FollowCamera() : nullptr);
}

void BallSpawnerGameManager::SpawnIndividualBall(engine::Transform* spawnPoint,
                                                 engine::VirtualCamera* virtualCamera) {
    // Unlike SpawnBall, this neither aims the camera controller nor calls ActiveBall.
    if (BallController* ball = SpawnSkinnedBall(spawnPoint)) ball->InitCamera(virtualCamera);
}

void BallSpawnerGameManager::SpawnBallDelay(BaseLevel* level) {
    SpawnBallDelayAsync(level).Forget();
}

void BallSpawnerGameManager::PlayAgain(BaseLevel* level) {
    PlayAgainAsync(level).Forget();
}

engine::CancellationToken BallSpawnerGameManager::BeginRoutine() {
    // Cancels the running routine before replacing its source. The new source is linked to _token,
    // so destroying the component also ends it.
    _routine.Cancel();
    _routine = engine::CancellationTokenSource::CreateLinkedTokenSource(_token);
    return _routine.Token();
}

// The chain's current level wins over the one passed in, because it may have changed during a
// wait; the fallback serves when there is no chain or no current level.
BallSpawnerGameManager::BaseLevel* BallSpawnerGameManager::ChainLevel(BaseLevel* fallback) const {
    if (const LevelGameManager* chain = _levelGameManager.get())
        if (BaseLevel* current = chain->CurrentLevelMap()) return current;
    return fallback;
}

void BallSpawnerGameManager::HideFollowCamera() {
    if (CameraGameController* cams = cameraGameController.get())
        cams->SetActiveCamera(CameraPurpose::Follow, false);
}

void BallSpawnerGameManager::PlaceFollowCameraBehind(engine::Transform* checkPoint) {
    CameraGameController* cams = cameraGameController.get();
    if (!cams) return;
    if (checkPoint) {
        cams->ResetCurrentCameraTransform(CameraPurpose::Follow, BehindCheckPoint(*checkPoint));
        cams->AimAt(CameraPurpose::Follow, checkPoint);
    }
    // Outside the checkpoint test, since HideFollowCamera switched the camera off and it must come
    // back in either case.
    cams->SetActiveCamera(CameraPurpose::Follow, true);
}

engine::Task BallSpawnerGameManager::SpawnBallDelayAsync(BaseLevel* level) {
    // One respawn at a time: a second fall before the ball stands again costs nothing more.
    if (_isRespawning) co_return;
    _isRespawning = true;
    // Marks which run owns _isRespawning. If this run is 5 and a restart raises the serial to 6,
    // the late cleanup of run 5 sees the mismatch and leaves the flag to its newer owner.
    const int serial = ++_respawnSerial;
    engine::Ref<BallSpawnerGameManager> self = this;
    // Its destructor clears the flag however the coroutine ends, including a cancelled wait that
    // leaves early. The Ref is tested first, as the spawner may have been destroyed in the
    // meantime.
    struct Done {
        engine::Ref<BallSpawnerGameManager> spawner;
        int serial;
        ~Done() {
            if (BallSpawnerGameManager* s = spawner.get())
                if (s->_respawnSerial == serial) s->_isRespawning = false;
        }
    } done{self, serial};
    // Held as a Ref, because the level may be destroyed during the waits.
    engine::Ref<BaseLevel> start = level;
    const engine::CancellationToken token = BeginRoutine();

    HideFollowCamera();
    co_await engine::Task::Delay(CAMERA_OFF_WAIT, token);
    BaseLevel* current = ChainLevel(start.get());
    PlaceFollowCameraBehind(current ? current->CurrentCheckPoint.get() : nullptr);
    co_await engine::Task::Delay(CAMERA_ON_WAIT, token);
    // The life goes before the last wait, so _life is already settled when SpawnBallOnBallFallen
    // tests it.
    DecreaseLife();
    co_await engine::Task::Delay(NEW_BALL_WAIT, token);
    SpawnBallOnBallFallen(ChainLevel(start.get()));
    PublishUpdate();
}

engine::Task BallSpawnerGameManager::PlayAgainAsync(BaseLevel* level) {
    // A pending respawn would put a second ball on the level this restart replaces.
    const engine::CancellationToken token = BeginRoutine();
    // Disowns the cancelled respawn, so its cleanup can't clear a flag set by a later one.
    ++_respawnSerial;
    _isRespawning = false;
    engine::Ref<BaseLevel> start = level;

    if (BallController* fallen = _fallenBall.get())
        if (fallen->gameObject()->activeSelf()) SimplePool::Despawn(fallen->gameObject());
    if (BaseLevel* l = start.get()) {
        l->CurrentCheckPoint = l->firstCheckPoint;
        _currentCheckPoint = l->firstCheckPoint;
    }
    HideFollowCamera();
    co_await engine::Task::Delay(CAMERA_OFF_WAIT, token);
    BaseLevel* current = ChainLevel(start.get());
    PlaceFollowCameraBehind(current ? current->FirstCheckPoint() : nullptr);
    co_await engine::Task::Delay(CAMERA_ON_WAIT, token);
    // Looked up again, as the chain may have moved on during the wait.
    current = ChainLevel(start.get());
    if (!current) co_return;
    engine::Transform* checkPoint = current->FirstCheckPoint();
    current->CurrentCheckPoint = checkPoint;
    _currentCheckPoint = checkPoint;
    // The ball in play (a restart from the pause panel) makes way for the new one.
    if (BallController* old = _currentBall.get())
        if (old->gameObject()->activeSelf()) SimplePool::Despawn(old->gameObject());
    SpawnBall(checkPoint, current);
    if (BallController* ball = _currentBall.get()) ball->ResetRotation(checkPoint);
    PublishUpdate();
}

void BallSpawnerGameManager::DecreaseLife() {
    auto& broker = engine::MessageBroker::Default();
    // Life 2 becomes 1, and 0 becomes -1, which means no ball is left; at -1 it stops falling. The
    // update below goes out after the change so that listeners read the new count.
    if (_life >= 0) {
        broker.Publish(RespawnBallLife{});
        --_life;
    }
    PublishUpdate();
    SaveBall();
    broker.Publish(BallLifePreview{_life});
    if (MusicController* music = MusicController::Instance())
        music->PlayOneShot(respawnClip.get(), SourceAudio::SFX, 1.f);
}

void BallSpawnerGameManager::SpawnBallOnBallFallen(BaseLevel* level) {
    engine::Transform* checkPoint = level ? level->CurrentCheckPoint.get() : nullptr;
    _currentCheckPoint = checkPoint;
    // With no life left no ball is spawned: the lose time is noted and the UI is asked to show
    // that no ball remains. _currentBall then still refers to the fallen ball.
    if (_life < 0) {
        TimeManager::LevelLoseTime = engine::Time::time();
        _fallenBall = _currentBall;
        if (CameraGameController* cams = cameraGameController.get())
            cams->AimAt(CameraPurpose::Follow, checkPoint);
        if (GameManager* gm = GameManager::Instance())
            if (UI::UIManager* ui = gm->UIManager()) ui->ShowHaveNoBall(true);
    } else {
        _fallenBall = _currentBall;
        SpawnBall(checkPoint, level);
        if (BallController* ball = _currentBall.get()) ball->ResetRotation(checkPoint);
    }
    if (BallController* fallen = _fallenBall.get()) {
        SimplePool::Despawn(fallen->gameObject());
        if (checkPoint)
            fallen->transform()->SetPositionAndRotation(checkPoint->position(),
                                                        checkPoint->rotation());
    }
}

void BallSpawnerGameManager::KillCurrentBall() {
    // _currentBall keeps pointing at the pooled ball; PlayAgainAsync checks activeSelf before it
    // despawns, so the ball isn't returned twice.
    _fallenBall = _currentBall;
    BallController* fallen = _fallenBall.get();
    if (!fallen) return;
    SimplePool::Despawn(fallen->gameObject());
    if (engine::Transform* checkPoint = _currentCheckPoint.get())
        fallen->transform()->SetPositionAndRotation(checkPoint->position(), checkPoint->rotation());
}

void BallSpawnerGameManager::TeleportBall(const engine::Vector3& position) {
    BallController* ball = _currentBall.get();
    if (!ball) return;
    // Physics goes off before the move and is still off on return, so the ball stays that way
    // until something turns it on again.
    ball->SetBallPhysicActive(false);
    ball->transform()->SetPosition(position);
}

void BallSpawnerGameManager::SaveBall() {
    engine::PlayerPrefs::SetInt(BALL_LIFE_KEY, _life);
}

void BallSpawnerGameManager::SpawnBallOnFallen(engine::Transform* spawnPoint,
                                               engine::VirtualCamera* virtualCamera) {
    _fallenBall = _currentBall;
    SpawnIndividualBall(spawnPoint, virtualCamera);
    if (BallController* ball = _currentBall.get()) ball->ResetRotation(spawnPoint);
    // When nothing was spawned because the point is null, _currentBall is still the fallen ball,
    // and the comparison keeps it in play.
    if (BallController* fallen = _fallenBall.get())
        if (fallen != _currentBall.get()) SimplePool::Despawn(fallen->gameObject());
}

}  // namespace Velmaro::Scripts::Manager
