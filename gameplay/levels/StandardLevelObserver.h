#pragma once
#include "gameplay/levels/BaseLevelObserver.h"
#include "platform/core/Math.h"

namespace Velmaro::Scripts::UI {
class GameplayMenu;
}

namespace Velmaro::Scripts::GameEntities::Levels {

// The standard mode's observer: feeds the HUD's spare balls, skin and level number, aims the
// flying life icon, and turns the ball's distance to the level's end into the progress bar.
class StandardLevelObserver : public BaseLevelObserver {
public:
    static void Reflect(engine::TypeBuilder<StandardLevelObserver>& t);

    engine::Ref<UI::GameplayMenu> standardGameplayMenu;
    engine::Vector2 startPosition{0.f};
    engine::Vector2 endPosition{0.f};

    void UpdateCurrentLevel() override;
    void CalculateMaxDistanceInLevel();
    void CalculateBallDistance();

    void OnEnable() override;
    void Start() override;

    float DistanceRatio() const { return _distanceRatio; }
    float MaxDistance() const { return _maxDistance; }

private:
    // True when the chain has a current level and the spawner a ball to read.
    static bool InputsReady();

    // A refresh that found no level or no ball yet: the per-frame step retries until both exist.
    bool _refreshPending = true;
    int _currentBallGraphicsIndex = 0;
    int _currentLevelNumber = 0;
    int _currentBallLife = 0;
    float _maxDistance = 0.f;
    float _distanceBallAndDestination = 0.f;
    float _distanceRatio = 0.f;
    engine::Ref<engine::Transform> _currentBallLifePoint;
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
