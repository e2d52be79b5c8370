/*
 * Gives the type registry the names of two enums and seven components. The platform's own audio
 * types go in first, since the components' fields refer to clips, sources and mixers.
 */
#include "framework/audio/FrameworkAudioTypes.h"

#include "framework/audio/MusicController.h"
#include "framework/audio/MusicManager.h"
#include "framework/audio/PlayMusic.h"
#include "framework/audio/PlayOnAwake.h"
#include "framework/audio/PlaySoundOnClick.h"
#include "framework/audio/PlaySoundOnClickButton.h"
#include "framework/audio/PlaySoundOnCollide.h"
#include "framework/audio/SourceAudio.h"
#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"

void RegisterFrameworkAudioTypes() {
    // Clips and mixers are loaded by the platform's audio loaders.
    engine::RegisterAudioTypes();
    // Two different enums are called SourceAudio, and their numbers mean different things: 1 is
    // SFX in this one and Effect in MusicManager's. Each list has to follow its own enum.
    engine::RegisterEnum<SourceAudio>({{"Music", 0}, {"SFX", 1}});
    engine::RegisterEnum<MusicManager::SourceAudio>(
        {{"Music", 0}, {"Effect", 1}, {"Shot", 2}, {"Coin", 3}});
    engine::RegisterType<MusicController>("MusicController");
    engine::RegisterType<PlaySoundOnClickButton>("PlaySoundOnClickButton");
    engine::RegisterType<PlaySoundOnCollide>("PlaySoundOnCollide");
    engine::RegisterType<MusicManager>("MusicManager");
    engine::RegisterType<PlayMusic>("PlayMusic");
    engine::RegisterType<PlayOnAwake>("PlayOnAwake");
    engine::RegisterType<PlaySoundOnClick>("PlaySoundOnClick");
}
