#pragma once
#include <cstdint>

#include "gameplay/levels/PickUpType.h"
#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/Collider.h"

// A pooled coin, banana or key placed by a level; the ball collects it and its jump animation
// sends it back to the pool.
class PickUp : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PickUp>& t);

    engine::Ref<engine::Animator> coinAnimator;
    engine::Ref<engine::Animator> keyAnimator;
    engine::Ref<engine::Collider> pickUpCollider;
    int Price = 1;
    ::PickUpType PickUpType = ::PickUpType::Coin;

    // The ball calls it on collection with its own root, after switching the collider off.
    void DoJumpEffect(engine::Transform* targetPoint);
    // The end event of the jump animations.
    void DespawnSelf();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Counts the spawns, so a level can tell its own pick-up from the same pooled object
    // spawned since for someone else.
    uint32_t SpawnSerial() const { return _spawnSerial; }

    static constexpr float COIN_JUMP_DURATION = 0.5f;

private:
    void DoCoinJump(engine::Transform* targetPoint);
    void DoKeyJump();

    int _coinJumpHashKey = 0;
    int _keyJumpHashKey = 0;
    uint32_t _spawnSerial = 0;
};
