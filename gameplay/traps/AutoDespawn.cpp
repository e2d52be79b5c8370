/*
 * Runs two clocks per life: one that contact sets back to zero and one that contact cannot stop.
 * OnEnable restarts both, because a pooled object is used again without a new Awake.
 */
#include "gameplay/traps/AutoDespawn.h"

#include "framework/pool/SimplePool.h"
#include "platform/core/Time.h"

namespace Velmaro::Scripts::GameEntities::Trap {

void AutoDespawn::Reflect(engine::TypeBuilder<AutoDespawn>& t) {
    t.Field("duration", &AutoDespawn::duration)
        .Field("particle", &AutoDespawn::particle)
        .Field("isGetLifetimeFromPartical", &AutoDespawn::isGetLifetimeFromPartical)
        .Field("isGetDurationFromPartical", &AutoDespawn::isGetDurationFromPartical)
        .Field("despawnImediately", &AutoDespawn::despawnImediately)
        .Field("despawnDelay", &AutoDespawn::despawnDelay)
        .Field("isParticle", &AutoDespawn::isParticle)
        .Field("hardLifetime", &AutoDespawn::hardLifetime);
}

// A start delay of 0.5 and a lifetime of 2 give 2.5 seconds; if both flags are set, the effect's
// duration replaces that sum.
void AutoDespawn::Awake() {
    engine::ParticleSystem* effect = particle.get();
    if (!effect) {
        _maxLifetime = duration;
        return;
    }
    _maxLifetime = 0.f;
    if (isGetLifetimeFromPartical)
        _maxLifetime = effect->main.startDelay.constant() + effect->main.startLifetime.constant();
    if (isGetDurationFromPartical) _maxLifetime = effect->main.duration;
}

void AutoDespawn::OnEnable() {
    _cycleTime = 0.f;
    _aliveTime = 0.f;
    _isCollided = false;  // a contact of the previous life ended unseen while parked
}

void AutoDespawn::OnCollisionEnter(const engine::Collision&) {
    _isCollided = true;
}

// Leaving one of several touched colliders clears the flag, so a contact that goes on sets it
// again.
void AutoDespawn::OnCollisionStay(const engine::Collision&) {
    _isCollided = true;
}

void AutoDespawn::OnCollisionExit(const engine::Collision&) {
    _isCollided = false;
}

void AutoDespawn::Update() {
    if (despawnImediately || despawnDelay) return;
    const float dt = engine::Time::deltaTime();
    _aliveTime += dt;
    // Tested before the contact check, so touching something cannot put it off.
    if (hardLifetime > 0.f && _aliveTime >= hardLifetime) {
        _aliveTime = 0.f;
        _cycleTime = 0.f;
        SimplePool::Despawn(gameObject());
        return;
    }
    // The full lifetime counts from the last contact: with 1 second, a bullet that comes free at 3
    // leaves at 4.
    if (!isParticle && _isCollided) {
        _cycleTime = 0.f;
        return;
    }
    _cycleTime += dt;
    if (_cycleTime >= _maxLifetime) {
        _cycleTime = 0.f;
        SimplePool::Despawn(gameObject());
    }
}

}  // namespace Velmaro::Scripts::GameEntities::Trap
