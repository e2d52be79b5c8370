#include "gameplay/traps/MovingElevatorTrap.h"

#include <algorithm>

#include "platform/async/LifetimeTrigger.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void MovingElevatorTrap::Reflect(engine::TypeBuilder<MovingElevatorTrap>& t) {
    t.Field("pivotPositions", &MovingElevatorTrap::pivotPositions)
        .Field("elevetorBody", &MovingElevatorTrap::elevetorBody)
        .Field("delayDuration", &MovingElevatorTrap::delayDuration)
        .Field("movingSpeed", &MovingElevatorTrap::movingSpeed)
        .Field("minDistance", &MovingElevatorTrap::minDistance);
}

void MovingElevatorTrap::Awake() {
    _token = engine::GetCancellationTokenOnDestroy(this);
    _convertedPositions.clear();
    _convertedPositions.reserve(pivotPositions.size());
    for (const engine::Vector3& p : pivotPositions)
        _convertedPositions.push_back(transform()->TransformPoint(p));
}

void MovingElevatorTrap::OnEnable() {
    _movingSpeed = movingSpeed;
    _pivotsLength = static_cast<int>(pivotPositions.size());
}

void MovingElevatorTrap::FixedUpdate() {
    if (IsActive()) Attack();
}

void MovingElevatorTrap::Attack() {
    engine::Rigidbody* body = elevetorBody.get();
    const int count = std::min(_pivotsLength, static_cast<int>(_convertedPositions.size()));
    if (!body || count == 0) return;  // no pivot: nowhere to go
    const engine::Vector3 target = _convertedPositions[static_cast<size_t>(_pivotIndex % count)];
    const engine::Vector3 here = transform()->position();
    const engine::Vector3 dir = engine::Normalized(target - here);
    // Never past the pivot, or the platform hops back and forth over it for ever.
    const float step =
        std::min(engine::Time::fixedDeltaTime() * _movingSpeed, engine::Distance(here, target));
    body->MovePosition(body->position() + dir * step);
    // One rest per arrival: with a single pivot (or two in one place) the target does not move
    // on, and a new wait every step would pile up.
    if (!_isResting && engine::SqrMagnitude(target - here) <= minDistance * minDistance) {
        _movingSpeed = 0.f;
        _pivotIndex += 1;
        _isResting = true;
        RestAtPivot().Forget();
    }
}

engine::Task MovingElevatorTrap::RestAtPivot() {
    co_await engine::Task::Delay(delayDuration, _token);
    _movingSpeed = movingSpeed;
    _isResting = false;
}

void MovingElevatorTrap::ResetState() {
    _movingSpeed = 0.f;
    if (engine::Rigidbody* body = elevetorBody.get(); body && !_convertedPositions.empty())
        body->SetPosition(_convertedPositions[0]);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
