#pragma once
#include <vector>

#include "gameplay/traps/BaseTrap.h"
#include "platform/async/CancellationToken.h"
#include "platform/async/Task.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

// A platform that travels from pivot to pivot, resting at each. It sits on the moving body's
// own object: direction and arrival are read from its own transform.
class MovingElevatorTrap : public BaseTrap {
public:
    std::vector<engine::Vector3> pivotPositions;  // in the trap's local space
    engine::Ref<engine::Rigidbody> elevetorBody;
    float delayDuration = 1.f;
    float movingSpeed = 10.f;
    float minDistance = 0.1f;

    static void Reflect(engine::TypeBuilder<MovingElevatorTrap>& t);

    void Awake() override;
    void OnEnable() override;
    void FixedUpdate() override;
    void Attack() override;
    void ResetState() override;

    int PivotIndex() const { return _pivotIndex; }
    float CurrentSpeed() const { return _movingSpeed; }
    const std::vector<engine::Vector3>& ConvertedPositions() const { return _convertedPositions; }

private:
    engine::Task RestAtPivot();

    int _pivotIndex = 0;
    int _pivotsLength = 0;
    float _movingSpeed = 0.f;
    bool _isResting = false;  // a pivot wait is running
    engine::CancellationToken _token;
    std::vector<engine::Vector3> _convertedPositions;
};

}  // namespace Velmaro::Scripts::GameEntities::Trap
