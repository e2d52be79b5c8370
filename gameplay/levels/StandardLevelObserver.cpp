#include "gameplay/levels/StandardLevelObserver.h"

#include "gameplay/entities/BallController.h"
#include "gameplay/levels/BaseLevel.h"
#include "ui/panels/GameplayMenu.h"

namespace Velmaro::Scripts::GameEntities::Levels {

void StandardLevelObserver::Reflect(engine::TypeBuilder<StandardLevelObserver>& t) {
    t.Field("standardGameplayMenu", &StandardLevelObserver::standardGameplayMenu);
}

void StandardLevelObserver::OnEnable() {}

void StandardLevelObserver::Start() {}

void StandardLevelObserver::UpdateCurrentLevel() {}

void StandardLevelObserver::CalculateMaxDistanceInLevel() {}

void StandardLevelObserver::CalculateBallDistance() {}

}  // namespace Velmaro::Scripts::GameEntities::Levels
