/*
 * Plays its clip at full level on every enabling, not just the first; without a manager nothing
 * happens.
 */
#include "framework/audio/PlayOnAwake.h"

#include "framework/audio/MusicManager.h"

void PlayOnAwake::Reflect(engine::TypeBuilder<PlayOnAwake>& t) {
    t.Field("audioClip", &PlayOnAwake::audioClip);
}

void PlayOnAwake::OnEnable() {
    if (auto* manager = MusicManager::Instance())
        manager->PlayOneShot(audioClip.get(), MusicManager::SourceAudio::Effect, 0.f);
}
