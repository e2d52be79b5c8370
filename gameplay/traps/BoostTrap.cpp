/*
 * Pushes a player or enemy along one of the trap's own axes on entry, with an animation and a
 * sound.
 */
#include "gameplay/traps/BoostTrap.h"

#include "framework/audio/MusicController.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace Velmaro::Scripts::GameEntities::Trap {

using Player::RotateDirection;

void BoostTrap::Reflect(engine::TypeBuilder<BoostTrap>& t) {
    t.Field("boostClip", &BoostTrap::boostClip)
        .Field("boostForce", &BoostTrap::boostForce)
        .Field("direction", &BoostTrap::direction)
        .Field("boostForceMode", &BoostTrap::boostForceMode);
}

void BoostTrap::Awake() {
    // Hashed once here, so each entry passes the animator a ready number.
    _attackHashKey = engine::Animator::StringToHash(ATTACK_KEY);
}

void BoostTrap::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    const std::string& tag = other->tag();
    if (tag != PLAYER_TAG && tag != ENEMY_TAG) return;
    if (engine::Animator* a = trapAnimator.get()) a->SetTrigger(_attackHashKey);
    if (MusicController* music = MusicController::Instance())
        music->PlayOneShot(boostClip.get(), SourceAudio::SFX, 1.f);

    engine::Vector3 axis;
    switch (direction) {
        case RotateDirection::Right:
            axis = transform()->right();
            break;
        case RotateDirection::Up:
            axis = transform()->up();
            break;
        case RotateDirection::Forward:
            axis = transform()->forward();
            break;
        default:
            // The animation and sound have already played, so another direction gives the effect
            // without a push.
            return;
    }
    // The force is scaled by the fixed step: at 0.02 seconds, a boostForce of 500 becomes 10 along
    // the axis. A collider without a rigidbody is not pushed.
    if (engine::Rigidbody* body = other->attachedRigidbody())
        body->AddForce(axis * boostForce * engine::Time::fixedDeltaTime(), boostForceMode);
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
