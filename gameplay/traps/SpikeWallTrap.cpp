/*
 * Moves a spike body back and forth between two points, resting at each end. Start fixes both
 * points in world space, Attack moves and times the rest, and HeadForCurrentEnd picks the target
 * and speed for the end that _switch names.
 */
#include "gameplay/traps/SpikeWallTrap.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void SpikeWallTrap::Reflect(engine::TypeBuilder<SpikeWallTrap>& t) {
    t.Field("spikeBody", &SpikeWallTrap::spikeBody)
        .Field("collapseSpeed", &SpikeWallTrap::collapseSpeed)
        .Field("thrustSpeed", &SpikeWallTrap::thrustSpeed)
        .Field("delayDuration", &SpikeWallTrap::delayDuration)
        .Field("minDistance", &SpikeWallTrap::minDistance)
        .Field("localFromPosition", &SpikeWallTrap::localFromPosition)
        .Field("localToPosition", &SpikeWallTrap::localToPosition);
}

// The points are converted before the first heading is chosen, since that copies one of them into
// the target. They are not recomputed if the trap's object moves later.
void SpikeWallTrap::Start() {
    _worldFromPosition = transform()->TransformPoint(localFromPosition);
    _worldToPosition = transform()->TransformPoint(localToPosition);
    HeadForCurrentEnd();
}

// The only place that gives the wall a speed again after an arrival has set it to zero.
void SpikeWallTrap::HeadForCurrentEnd() {
    if (_switch) {
        _targetPosition = _worldToPosition;
        _movingSpeed = thrustSpeed;
    } else {
        _targetPosition = _worldFromPosition;
        _movingSpeed = collapseSpeed;
    }
}

void SpikeWallTrap::FixedUpdate() {
    if (IsActive()) Attack();
}

void SpikeWallTrap::Attack() {
    engine::Rigidbody* body = spikeBody.get();
    if (!body) return;
    const float dt = engine::Time::fixedDeltaTime();
    const engine::Vector3 next =
        engine::MoveTowards(body->position(), _targetPosition, dt * _movingSpeed);
    body->SetPosition(next);
    // Arrival means within minDistance, and the wall stops where it is: with steps of 0.04 and
    // 0.05 left to go, it halts 0.01 short. From then on each step adds to the rest, so a delay of
    // 1 s takes about 50 steps of 0.02 s.
    if (engine::SqrMagnitude(next - _targetPosition) <= minDistance * minDistance) {
        _movingSpeed = 0.f;
        _delay += dt;
    }
    if (_delay >= delayDuration) {
        _delay = 0.f;
        _switch = !_switch;
        HeadForCurrentEnd();
    }
}

void SpikeWallTrap::ResetState() {
    engine::Rigidbody* body = spikeBody.get();
    if (!body) return;
    // The from-point is in the trap's local space, which is also the body's parent space as a
    // direct child. The transform must be set first, because the next line reads the world
    // position from it.
    body->transform()->SetLocalPosition(localFromPosition);
    body->SetPosition(body->transform()->position());  // the world sees it at once
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
