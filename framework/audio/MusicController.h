#pragma once
#include <string_view>

#include "framework/audio/SourceAudio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/Event.h"

// The game's audio component: keeps the player's three volumes (linear gains, 1 = full) in the
// store, applies them to its mixer in dB, and plays one-shot clips for gameplay and menus.
// The volume properties read with MasterVolume() and write with MasterVolume(v), since
// SetMasterVolume is the mixer handler.
class MusicController : public engine::Component {
public:
    static constexpr std::string_view MASTER_VOLUME = "MasterVolume";
    static constexpr std::string_view MUSIC_VOLUME = "MusicVolume";
    static constexpr std::string_view SOUND_VOLUME = "SoundVolume";
    static constexpr std::string_view MASTER_KEY = "_masterVolume";
    static constexpr std::string_view MUSIC_KEY = "_musicVolume";
    static constexpr std::string_view SOUND_KEY = "_soundVolume";

    engine::Ref<engine::AudioMixer> audioMixer;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> soundEffectSource;

    static inline engine::Event<float> OnMasterVolumeChange;
    static inline engine::Event<float> OnMusicVolumeChange;
    static inline engine::Event<float> OnSoundVolumeChange;

    static void Reflect(engine::TypeBuilder<MusicController>& t);

    // The held instance; when none, the one in the loaded scenes, which from then on survives
    // scene loads. None when there is none.
    static MusicController* Instance();

    float MasterVolume() const;
    void MasterVolume(float value);
    float MusicVolume() const;
    void MusicVolume(float value);
    float SoundVolume() const;
    void SoundVolume(float value);

    void PlayOneShot(engine::AudioClip* clip, SourceAudio source, float volumeScale);
    void PlaySingle(engine::AudioClip* clip, SourceAudio source);

    void SetMasterVolume(float volume);
    void SetMusicVolume(float volume);
    void SetSoundVolume(float volume);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetMixer(std::string_view parameter, float volume);
    static inline engine::Ref<MusicController> _instance;
};
