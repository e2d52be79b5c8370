/*
 * Plays the collection effect of a pooled pick-up and returns it to the pool. DoJumpEffect picks
 * the effect by kind, the animation's end event calls DespawnSelf, and OnEnable and OnDisable
 * reset the object so its next spawn starts fresh.
 */
#include "gameplay/levels/PickUp.h"

#include "framework/pool/PickUpContainer.h"
#include "framework/pool/SimplePool.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

void PickUp::Reflect(engine::TypeBuilder<PickUp>& t) {
    t.Field("coinAnimator", &PickUp::coinAnimator)
        .Field("keyAnimator", &PickUp::keyAnimator)
        .Field("pickUpCollider", &PickUp::pickUpCollider)
        .Field("Price", &PickUp::Price)
        .Field("PickUpType", &PickUp::PickUpType)
        .Method("DespawnSelf", &PickUp::DespawnSelf);
}

void PickUp::Awake() {
    // Hashed once here, since OnEnable and the jumps pass these keys to the animators.
    _coinJumpHashKey = engine::Animator::StringToHash("CoinJump");
    _keyJumpHashKey = engine::Animator::StringToHash("KeyJump");
}

void PickUp::OnEnable() {
    ++_spawnSerial;
    // A reused object may still carry the flag its last jump set.
    if (engine::Animator* a = coinAnimator.get()) a->SetBool(_coinJumpHashKey, false);
    if (engine::Animator* a = keyAnimator.get()) a->SetBool(_keyJumpHashKey, false);
}

void PickUp::OnDisable() {
    // Collection switched it off; the next spawn must be collectable again.
    if (engine::Collider* c = pickUpCollider.get()) c->SetEnabled(true);
}

void PickUp::DoJumpEffect(engine::Transform* targetPoint) {
    switch (PickUpType) {
        case ::PickUpType::Key:
            DoKeyJump();
            break;
        case ::PickUpType::Coin:
            DoCoinJump(targetPoint);
            break;
        case ::PickUpType::Banana:
            break;
    }
}

void PickUp::DoCoinJump(engine::Transform* targetPoint) {
    // Parenting comes first so that local zero is the target itself; the coin then follows a
    // moving ball while the tween runs.
    transform()->SetParent(targetPoint, true);
    engine::Tweens::Kill(transform(), false);
    engine::Tweens::LocalMove(transform(), engine::Vector3(0.f), COIN_JUMP_DURATION)
        .SetEase(engine::Ease::OutQuad);
    if (engine::Animator* a = coinAnimator.get()) a->SetBool(_coinJumpHashKey, true);
}

void PickUp::DoKeyJump() {
    if (engine::Animator* a = keyAnimator.get()) a->SetBool(_keyJumpHashKey, true);
}

void PickUp::DespawnSelf() {
    // Leaves the ball's hierarchy before pooling; otherwise a collected coin would stay attached
    // to the ball.
    transform()->SetParent(PickUpContainer::InstanceTransform(), true);
    SimplePool::Despawn(gameObject());
}
