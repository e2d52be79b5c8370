/*
 * Plays sounds straight on its own two audio sources, without a manager. Contacts and triggers
 * take independent paths, each with its own switch, and both switches are off by default.
 */
#include "framework/audio/PlaySoundOnCollide.h"

#include <algorithm>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"

void PlaySoundOnCollide::Reflect(engine::TypeBuilder<PlaySoundOnCollide>& t) {
    t.Field("onCollisionSound", &PlaySoundOnCollide::onCollisionSound)
        .Field("onTriggerSound", &PlaySoundOnCollide::onTriggerSound)
        .Field("maxCollideVelocity", &PlaySoundOnCollide::maxCollideVelocity)
        .Field("canPlayOnCollision", &PlaySoundOnCollide::canPlayOnCollision)
        .Field("canPlayOnTrigger", &PlaySoundOnCollide::canPlayOnTrigger)
        .Field("otherTag", &PlaySoundOnCollide::otherTag)
        .Field("collisionSeparateDistance", &PlaySoundOnCollide::collisionSeparateDistance);
}

void PlaySoundOnCollide::OnCollisionEnter(const engine::Collision& collision) {
    if (!canPlayOnCollision) return;
    // No contact to measure, or no speed to scale by: nothing to play.
    if (collision.contactCount() <= 0 || maxCollideVelocity <= 0.f) return;
    // Only the last contact of the collision decides whether it counts as hard enough.
    const engine::ContactPoint& last = collision.GetContact(collision.contactCount() - 1);
    // Separation is negative when the shapes overlap. With the default -0.01, a contact at -0.02
    // plays and one at -0.005 does not.
    if (!(last.separation < collisionSeparateDistance)) return;
    engine::AudioSource* sound = onCollisionSound.get();
    if (!sound) return;
    float speed = engine::Magnitude(collision.relativeVelocity());
    // With the default 15, a speed of 3 gives volume 0.2, 6 gives 0.4, and anything faster stays
    // at 0.4.
    sound->volume = std::clamp(speed / maxCollideVelocity, 0.f, MAX_COLLISION_VOLUME);
    sound->Play();
}

void PlaySoundOnCollide::OnTriggerEnter(engine::Collider* other) {
    if (!canPlayOnTrigger || !other || !other->CompareTag(otherTag)) return;
    if (auto* sound = onTriggerSound.get()) sound->Play();
}
