#pragma once
#include "gameplay/manager/GameplayMode.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::GameEntities::Player {
class BallController;
}

namespace Velmaro::Scripts::GameEntities::Levels {

class BaseLevel;

// Watches the live level and the ball for a read-out; refreshes on every
// UpdateCurrentLevelMessage.
class BaseLevelObserver : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<BaseLevelObserver>& t);

    Manager::GameplayMode GameMode = Manager::GameplayMode::Standard;

    virtual void UpdateCurrentLevel() {}
    // None leaves the stored one as it is.
    void InitCurrentLevel(BaseLevel* level);
    void InitCurrentBall(Player::BallController* ball);

    void Awake() override;

protected:
    engine::Ref<BaseLevel> _currentLevel;
    engine::Ref<Player::BallController> _currentBall;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
