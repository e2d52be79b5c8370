/*
 * Drives the hammer's animator from the trap's active state and turns hits reported by the
 * DummyTrap on the head into a push on the body that was struck. The swing and the hit are
 * separate paths: Update feeds the animator, while the head's event calls OnHammerHit directly.
 */
#include "gameplay/traps/HammerTrap.h"

#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void HammerTrap::Reflect(engine::TypeBuilder<HammerTrap>& t) {
    t.Field("hammerArm", &HammerTrap::hammerArm)
        .Field("dummyTrap", &HammerTrap::dummyTrap)
        .Field("attackKey", &HammerTrap::attackKey);
}

void HammerTrap::Awake() {
    if (engine::Transform* arm = hammerArm.get()) _armRestRotation = arm->localRotation();
}

// Subscribes on enable and unsubscribes on disable with the same pair of arguments; keep the two
// matched, or hits would reach a disabled trap or arrive twice after re-enabling.
void HammerTrap::OnEnable() {
    if (DummyTrap* d = dummyTrap.get()) d->CollisionAction.Add(this, &HammerTrap::OnHammerHit);
}

void HammerTrap::OnDisable() {
    if (DummyTrap* d = dummyTrap.get()) d->CollisionAction.Remove(this, &HammerTrap::OnHammerHit);
}

void HammerTrap::Start() {
    _attackTrigger = engine::Animator::StringToHash(attackKey);
}

void HammerTrap::Update() {
    Attack();
}

// Runs every frame even when inactive, because writing false is what ends the swing.
void HammerTrap::Attack() {
    if (engine::Animator* a = trapAnimator.get()) a->SetBool(_attackTrigger, IsActive());
}

void HammerTrap::OnHammerHit(const engine::Collision& collision) {
    if (collision.contactCount() == 0) return;  // nothing to read a normal from
    const engine::Vector3 n = collision.GetContact(collision.contactCount() - 1).normal;
    // The quarter turn about x maps (x, y, z) to (x, -z, y): a normal of (0, 1, 0) gives a force
    // of (0, 0, 20), while one along x keeps its direction.
    const engine::Vector3 force = engine::Quat::Euler(90.f, 0.f, 0.f) * n * HIT_FORCE;
    if (engine::Rigidbody* body = collision.rigidbody())
        body->AddForce(force, engine::ForceMode::Force);
}

void HammerTrap::ResetState() {
    if (engine::Transform* arm = hammerArm.get()) arm->SetLocalRotation(_armRestRotation);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
