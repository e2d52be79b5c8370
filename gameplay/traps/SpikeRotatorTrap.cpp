/*
 * Turns a body a little each frame while the trap is active, optionally reversing on a timer, and
 * can put it back to the local pose saved in Awake. Update reaches Attack through a virtual call,
 * so a derived rotator can add its own motion to this one.
 */
#include "gameplay/traps/SpikeRotatorTrap.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void SpikeRotatorTrap::Reflect(engine::TypeBuilder<SpikeRotatorTrap>& t) {
    t.Field("spinningSpeed", &SpikeRotatorTrap::spinningSpeed)
        .Field("rotateBody", &SpikeRotatorTrap::rotateBody)
        .Field("switchable", &SpikeRotatorTrap::switchable)
        .Field("switchTime", &SpikeRotatorTrap::switchTime)
        .Field("rotateDirection", &SpikeRotatorTrap::rotateDirection);
}

void SpikeRotatorTrap::Awake() {
    if (engine::Rigidbody* body = rotateBody.get())
        _restRotation = body->transform()->localRotation();
}

void SpikeRotatorTrap::Update() {
    if (IsActive()) Attack();
}

void SpikeRotatorTrap::Attack() {
    const float dt = engine::Time::deltaTime();
    // At 10 degrees per second and a frame of 0.02 s this is 0.2 degrees about the chosen axis; a
    // direction outside the enum gives a zero turn.
    engine::Vector3 delta = Player::AxisOf(rotateDirection) * (spinningSpeed * dt);
    if (switchable) {
        _duration += dt;
        // The flip comes before the sign is applied, so the frame that reaches switchTime already
        // turns the other way.
        if (_duration >= switchTime) {
            _duration = 0.f;
            _flip = !_flip;
        }
        if (_flip) delta = -delta;
    }
    engine::Rigidbody* body = rotateBody.get();
    if (!body) return;
    // From the pose it is already heading for: frames without a physics step must add up.
    body->MoveRotation(body->pendingRotation() * engine::Quat::Euler(delta));
}

// SetRotation takes a world rotation, so the saved local pose is combined with the parent's
// present one; a level that has been turned since Awake still gets the body back in its own frame.
void SpikeRotatorTrap::ResetState() {
    engine::Rigidbody* body = rotateBody.get();
    if (!body) return;
    engine::Transform* parent = body->transform()->parent();
    body->SetRotation(parent ? parent->rotation() * _restRotation : _restRotation);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
