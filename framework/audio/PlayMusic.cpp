#include "framework/audio/PlayMusic.h"

#include "framework/audio/MusicManager.h"

void PlayMusic::Reflect(engine::TypeBuilder<PlayMusic>& t) {
    t.Field("musicClip", &PlayMusic::musicClip);
}

void PlayMusic::Start() {
    // A scene without the music manager simply has no music.
    if (auto* manager = MusicManager::Instance()) manager->PlayMusic(musicClip.get());
}
