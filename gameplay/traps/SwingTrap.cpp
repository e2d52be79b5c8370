/*
 * Swings a pivot between two rotations along a sine curve and spins a mace with it. OnEnable works
 * out the two ends from the pivot's current pose, Attack moves between them each physics step, and
 * ResetState returns the pivot to the local pose saved in Awake.
 */
#include "gameplay/traps/SwingTrap.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void SwingTrap::Reflect(engine::TypeBuilder<SwingTrap>& t) {
    t.Field("pendulumPivot", &SwingTrap::pendulumPivot)
        .Field("mace", &SwingTrap::mace)
        .Field("angle", &SwingTrap::angle)
        .Field("speed", &SwingTrap::speed)
        .Field("maceSpinningSpeed", &SwingTrap::maceSpinningSpeed)
        .Field("startTime", &SwingTrap::startTime)
        .Field("rotateDirection", &SwingTrap::rotateDirection);
}

void SwingTrap::Awake() {
    if (engine::Rigidbody* pivot = pendulumPivot.get())
        _restRotation = pivot->transform()->localRotation();
}

// Adds degrees to one Euler component of the rotation and wraps the sum by a single turn, so 170 +
// 30 = 200 becomes -160. A direction outside the enum returns the rotation unchanged, which leaves
// no swing at all.
engine::Quaternion SwingTrap::Tilted(const engine::Quaternion& from, float degrees) const {
    const int axis = Player::AxisIndexOf(rotateDirection);
    if (axis < 0) return from;
    engine::Vector3 euler = engine::Quat::EulerAngles(from);
    float a = euler[axis] + degrees;
    if (a > 180.f) a -= 360.f;
    if (a < -180.f) a += 360.f;
    euler[axis] = a;
    return engine::Quat::Euler(euler);
}

// The world pose the pivot holds at this moment becomes the middle of the arc, and the clock goes
// back to its authored offset.
void SwingTrap::OnEnable() {
    _startTime = startTime;
    engine::Rigidbody* pivot = pendulumPivot.get();
    const engine::Quaternion current = pivot ? pivot->rotation() : transform()->rotation();
    _startAngle = Tilted(current, angle);
    _endAngle = Tilted(current, -angle);
}

void SwingTrap::FixedUpdate() {
    if (IsActive()) Attack();
}

void SwingTrap::Attack() {
    _startTime += engine::Time::fixedDeltaTime();
    // The sine is mapped to 0..1 and starts a quarter period ahead: at time 0 s is 1, the
    // _endAngle side; when time times speed reaches pi, s is 0, the _startAngle side. A full swing
    // there and back takes 2 pi / speed seconds, about 6.28 at speed 1.
    const float s = (std::sin(_startTime * speed + engine::Mathf::PI / 2.f) + 1.f) / 2.f;
    if (engine::Rigidbody* pivot = pendulumPivot.get())
        pivot->SetRotation(engine::Quat::Lerp(_startAngle, _endAngle, s));
    if (engine::Transform* m = mace.get()) m->Rotate(engine::Vec3::up * maceSpinningSpeed);
}

void SwingTrap::ResetState() {
    engine::Rigidbody* pivot = pendulumPivot.get();
    if (!pivot) return;
    engine::Transform* parent = pivot->transform()->parent();
    // Local rest pose to world rotation, so the pivot follows a parent that has turned since
    // Awake.
    pivot->SetRotation(parent ? parent->rotation() * _restRotation : _restRotation);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
