/*
 * Hands the pitch's scene points to other code as plain pointers and holds the two settings of the
 * waiting view, a flag and a speed. Both are read anew each frame, so a change shows on the next
 * update.
 */
#pragma once
#include "gameplay/levels/BaseLevel.h"
#include "platform/core/TypeRegistry.h"

namespace Velmaro::Scripts::Manager {
// A forward declaration is enough for the Ref member below; code that uses the collider itself
// needs its header.
class DummyCollider;
}

namespace Velmaro::Scripts::GameEntities::Levels {

// The football pitch: spawn points, the ball container, the four points bounding the field,
// the fall catcher below it, and the look point that turns while an opponent is searched.
class FootballPitchLevel : public BaseLevel {
public:
    static void Reflect(engine::TypeBuilder<FootballPitchLevel>& t);

    engine::Ref<engine::Transform> footBallSpawnPoint;
    engine::Ref<engine::Transform> opponentSpawnPoint;
    engine::Ref<engine::Transform> playerSpawnPoint;
    engine::Ref<engine::Transform> ballContainer;
    engine::Ref<engine::Transform> minHorizontalPoint;
    engine::Ref<engine::Transform> maxHorizontalPoint;
    engine::Ref<engine::Transform> minVerticalPoint;
    engine::Ref<engine::Transform> maxVerticalPoint;
    engine::Ref<engine::Transform> waitingOpponentLookPoint;
    // Turn around Y per second of frame time; a negative value reverses it.
    float rotateSpeed = 10.f;
    // True from the start, so the view turns until other code clears it.
    bool IsWaiting = true;
    engine::Ref<Manager::DummyCollider> CheckFootballFall;

    // These getters pass no ownership and return null when the point is unset.
    engine::Transform* FootballSpawnPoint() const { return footBallSpawnPoint.get(); }
    engine::Transform* OpponentSpawnPoint() const { return opponentSpawnPoint.get(); }
    engine::Transform* PlayerSpawnPoint() const { return playerSpawnPoint.get(); }
    engine::Transform* BallContainer() const { return ballContainer.get(); }
    engine::Transform* MinHorizontalPoint() const { return minHorizontalPoint.get(); }
    engine::Transform* MaxHorizontalPoint() const { return maxHorizontalPoint.get(); }
    engine::Transform* MinVerticalPoint() const { return minVerticalPoint.get(); }
    engine::Transform* MaxVerticalPoint() const { return maxVerticalPoint.get(); }

    void Awake() override;

private:
    void RotateWaitingView();
};

}  // namespace Velmaro::Scripts::GameEntities::Levels
