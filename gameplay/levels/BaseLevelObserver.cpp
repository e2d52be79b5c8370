/*
 * Holds the level and ball that derived read-outs show, and turns each level update message into a
 * call of UpdateCurrentLevel.
 */
#include "gameplay/levels/BaseLevelObserver.h"

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "gameplay/levels/UpdateCurrentLevelMessage.h"
#include "platform/rx/MessageBroker.h"

namespace Velmaro::Scripts::GameEntities::Levels {

void BaseLevelObserver::Reflect(engine::TypeBuilder<BaseLevelObserver>& t) {
    t.Field("GameMode", &BaseLevelObserver::GameMode);
}

void BaseLevelObserver::Awake() {
    // UpdateCurrentLevel is virtual and empty in the base, so the message reaches the derived
    // override. A derived Awake has to call this one to be refreshed.
    engine::MessageBroker::Default()
        .Receive<UpdateCurrentLevelMessage>()
        .Subscribe([this](const UpdateCurrentLevelMessage&) { UpdateCurrentLevel(); })
        .AddTo(this);
}

void BaseLevelObserver::InitCurrentLevel(BaseLevel* level) {
    if (level) _currentLevel = level;
}

void BaseLevelObserver::InitCurrentBall(Player::BallController* ball) {
    if (ball) _currentBall = ball;
}

}  // namespace Velmaro::Scripts::GameEntities::Levels
