#include "gameplay/levels/BaseLevelObserver.h"

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"

namespace Velmaro::Scripts::GameEntities::Levels {

void BaseLevelObserver::Reflect(engine::TypeBuilder<BaseLevelObserver>& t) {
    t.Field("GameMode", &BaseLevelObserver::GameMode);
}

void BaseLevelObserver::Awake() {}

void BaseLevelObserver::InitCurrentLevel(BaseLevel* level) {
    if (level) _currentLevel = level;
}

void BaseLevelObserver::InitCurrentBall(Player::BallController* ball) {
    if (ball) _currentBall = ball;
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
