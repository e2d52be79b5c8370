/*
 * Runs a shot clock in Update and, each time it passes the delay, takes a bullet from the pool,
 * places it at the shot point and sends it along that point's forward axis.
 */
#include "gameplay/traps/CanonTrap.h"

#include "framework/pool/BulletContainer.h"
#include "framework/pool/SimplePool.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void CanonTrap::Reflect(engine::TypeBuilder<CanonTrap>& t) {
    t.Field("canonBullet", &CanonTrap::canonBullet)
        .Field("shotPoint", &CanonTrap::shotPoint)
        .Field("delayPerShot", &CanonTrap::delayPerShot)
        .Field("shotForce", &CanonTrap::shotForce);
}

void CanonTrap::Update() {
    if (!IsActive()) return;  // the clock keeps its value while the level is static
    _duration += engine::Time::deltaTime();
    if (_duration > delayPerShot) {
        // Restarts from zero and drops the overshoot: with a delay of 2 and frames of 0.3 s, the
        // shot comes on the seventh frame at 2.1, and the extra 0.1 is lost.
        _duration = 0.f;
        Attack();
    }
}

void CanonTrap::Attack() {
    engine::Transform* point = shotPoint.get();
    engine::GameObject* prefab = canonBullet.get();
    // The clock has already restarted, so a shot skipped here is next tried after another full
    // delay.
    if (!point || !prefab) return;
    engine::GameObject* bullet = SimplePool::Spawn(prefab, point->position(), point->rotation());
    if (!bullet) return;
    bullet->transform()->SetParent(BulletContainer::InstanceTransform(), true);
    // The velocity is assigned, not added, so a reused bullet's earlier speed does not carry into
    // this shot.
    if (auto* body = bullet->GetComponent<engine::Rigidbody>())
        body->SetVelocity(point->forward() * shotForce);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
