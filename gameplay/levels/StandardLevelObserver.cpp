/*
 * Copies the state of the current level and ball to the standard HUD and computes progress along
 * the level. UpdateCurrentLevel takes a snapshot from the level and spawner managers and measures
 * the level; the per-frame subscription made in Start retries that snapshot while it is incomplete
 * and then updates the ball's distance. The progress step depends on endPosition and _maxDistance,
 * which the snapshot sets.
 */
#include "gameplay/levels/StandardLevelObserver.h"

#include <cmath>

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/manager/BallSpawnerGameManager.h"
#include "gameplay/manager/GameManager.h"
#include "gameplay/manager/LevelGameManager.h"
#include "platform/core/Transform.h"
#include "platform/rx/Observables.h"
#include "ui/effects/BallFlyingEffect.h"
#include "ui/panels/GameplayMenu.h"
#include "ui/panels/UIManager.h"

namespace Velmaro::Scripts::GameEntities::Levels {

namespace {

// Drops the height, so slopes and falls don't count as distance.
engine::Vector2 Ground(const engine::Transform* t) {
    const engine::Vector3 p = t->position();
    return engine::Vector2(p.x, p.z);
}

// Below this a level has no length to measure progress along.
constexpr float MIN_LEVEL_LENGTH = 1e-4f;

}  // namespace

void StandardLevelObserver::Reflect(engine::TypeBuilder<StandardLevelObserver>& t) {
    t.Field("standardGameplayMenu", &StandardLevelObserver::standardGameplayMenu);
}

void StandardLevelObserver::OnEnable() {
    UpdateCurrentLevel();
}

void StandardLevelObserver::Start() {
    engine::Observables::EveryUpdate()
        .Subscribe([this](const int64_t&) {
            // The scene enables the observer before the chain is built and the first ball
            // spawned; it catches up once both are there.
            if (_refreshPending && InputsReady()) UpdateCurrentLevel();
            CalculateBallDistance();
        })
        .AddTo(this);
}

bool StandardLevelObserver::InputsReady() {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    if (!gm) return false;
    Manager::LevelGameManager* levels = gm->LevelGameManager();
    Manager::BallSpawnerGameManager* spawner = gm->BallSpawnerGameManager();
    return levels && spawner && levels->CurrentLevelMap() && spawner->CurrentBall();
}

void StandardLevelObserver::UpdateCurrentLevel() {
    Manager::GameManager* gm = Manager::GameManager::Instance();
    Manager::LevelGameManager* levels = gm ? gm->LevelGameManager() : nullptr;
    Manager::BallSpawnerGameManager* spawner = gm ? gm->BallSpawnerGameManager() : nullptr;
    BaseLevel* level = levels ? levels->CurrentLevelMap() : nullptr;
    // Without a level or spawner the earlier snapshot stays in place and the next frames try
    // again.
    if (!level || !spawner) {
        _refreshPending = true;
        return;
    }
    _currentBallLife = spawner->Life();
    _currentLevel = level;
    _currentBall = spawner->CurrentBall();
    // A level without a ball still fills the HUD now, but the refresh is repeated once a ball
    // exists.
    _refreshPending = !_currentBall;
    _currentLevelNumber = levels->LastLevelIndex();
    _currentBallGraphicsIndex = spawner->BallGraphicsIndex();

    UI::GameplayMenu* hud = standardGameplayMenu.get();
    _currentBallLifePoint = hud ? hud->GetBallLifePoint(_currentBallLife) : nullptr;
    // gm cannot be null here, since level and spawner were both obtained through it.
    UI::UIManager* ui = gm->UIManager();
    if (::BallFlyingEffect* flying = ui ? ui->BallFlyingEffect() : nullptr) {
        flying->SetTargetPoint(_currentBallLifePoint.get());
        flying->SetCurrentCheckPoint(level->CurrentCheckPoint.get());
    }
    // Runs before the HUD check, so the level is measured even without a HUD.
    CalculateMaxDistanceInLevel();
    if (!hud) return;
    hud->UpdateBall(_currentBallLife);
    hud->UpdateBallLifeGraphics(_currentBallGraphicsIndex);
    hud->UpdateLevel(_currentLevelNumber);
}

void StandardLevelObserver::CalculateMaxDistanceInLevel() {
    BaseLevel* level = _currentLevel.get();
    if (!level) return;
    // A missing point leaves the earlier position in use.
    if (engine::Transform* root = level->RootPoint()) startPosition = Ground(root);
    if (engine::Transform* next = level->NextPoint()) endPosition = Ground(next);
    _maxDistance = glm::distance(startPosition, endPosition);
}

// Progress compares straight-line ground distances. On a level 40 units long, a ball 10 from the
// end gives (40 - 10) / 40 = 0.75, and one 50 from the end gives -0.25; the value is passed on
// unclamped, and a winding track can make it drop while the ball advances.
void StandardLevelObserver::CalculateBallDistance() {
    Player::BallController* ball = _currentBall.get();
    if (!ball) return;
    _distanceBallAndDestination = glm::distance(Ground(ball->transform()), endPosition);
    // A level whose start and end coincide on the ground has no length: it reads as done at its
    // end point and not begun anywhere else, never as a division by zero.
    if (!(_maxDistance > MIN_LEVEL_LENGTH) || !std::isfinite(_maxDistance))
        _distanceRatio = _distanceBallAndDestination <= MIN_LEVEL_LENGTH ? 1.f : 0.f;
    else
        _distanceRatio = (_maxDistance - _distanceBallAndDestination) / _maxDistance;
    if (UI::GameplayMenu* hud = standardGameplayMenu.get()) hud->SetProgress(_distanceRatio);
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
