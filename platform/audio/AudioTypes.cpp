/*
 * Enters the audio classes in the type registry by name and gives both sound file endings the same
 * loader.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/TypeRegistry.h"
#include "platform/data/Resources.h"

namespace engine {

void RegisterAudioTypes() {
    RegisterType<AudioClip>("AudioClip");
    RegisterType<AudioMixer>("AudioMixer");
    RegisterType<AudioSource>("AudioSource");
    RegisterType<AudioListener>("AudioListener");
    // The clip is handed back as its Object base; the second string is not used.
    AssetLoader clipLoader = [](const std::string& fullPath, const std::string&) {
        return std::unique_ptr<Object>(AudioClip::LoadFile(fullPath));
    };
    Resources::AddLoader(".wav", clipLoader);
    Resources::AddLoader(".ogg", clipLoader);
}

}  // namespace engine
