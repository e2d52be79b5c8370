#pragma once
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

// A sound on hard contacts, louder for harder hits, and one on entering tagged triggers.
class PlaySoundOnCollide : public engine::Component {
public:
    // The loudest a contact plays, however hard the hit.
    static constexpr float MAX_COLLISION_VOLUME = 0.4f;

    engine::Ref<engine::AudioSource> onCollisionSound;
    engine::Ref<engine::AudioSource> onTriggerSound;
    float maxCollideVelocity = 15.f;
    bool canPlayOnCollision = false;
    bool canPlayOnTrigger = false;
    std::string otherTag;
    float collisionSeparateDistance = -0.01f;

    static void Reflect(engine::TypeBuilder<PlaySoundOnCollide>& t);

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider* other) override;
};
