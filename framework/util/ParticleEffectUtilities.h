#pragma once
#include "platform/render/ParticleSystem.h"

// Plays or stops a particle effect together with its object.
struct ParticleEffectUtilities {
    static void PlayParticleEffect(engine::ParticleSystem* effect) {
        if (!effect) return;
        effect->gameObject()->SetActive(true);
        effect->Play();
    }
    static void StopParticleEffect(engine::ParticleSystem* effect) {
        if (!effect) return;
        effect->Stop();
        effect->gameObject()->SetActive(false);
    }
};
