#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"
#include "platform/rx/Event.h"

// The second audio component, for the whole process: music with a delayed start, effects with a
// random pitch, looping shots and coin sounds. Its volumes are stored in dB (0 = full level).
// It needs a mixer of its own: sharing MusicController's would overwrite the player's settings.
// The volume properties read with MasterVolume() and write with MasterVolume(v).
class MusicManager : public engine::Component {
public:
    enum class SourceAudio : int { Music = 0, Effect = 1, Shot = 2, Coin = 3 };

    static constexpr std::string_view MASTER_KEY = "MASTER_KEY";
    static constexpr std::string_view MUSIC_KEY = "MUSIC_KEY";
    static constexpr std::string_view SOUND_KEY = "SOUND_KEY";
    static constexpr float MIN_VALUE = -80.f;
    static constexpr float MAX_VALUE = 0.f;

    engine::Ref<engine::AudioMixer> mixer;
    engine::Ref<engine::AudioSource> effectSource;
    engine::Ref<engine::AudioSource> musicSource;
    engine::Ref<engine::AudioSource> shotSource;
    engine::Ref<engine::AudioSource> coinSource;
    engine::Ref<engine::AudioSource> shotLazeSource;
    float lowPitchRange = 0.95f;
    float highPitchRange = 1.05f;
    float delayTime = 0.5f;

    static inline engine::Event<float> OnChangeMasterVolume;
    static inline engine::Event<float> OnChangeMusicVolume;
    static inline engine::Event<float> OnChangeSoundVolume;

    static void Reflect(engine::TypeBuilder<MusicManager>& t);

    // The held instance; when none, the first in the loaded scenes, which from then on survives
    // scene loads. None when there is none.
    static MusicManager* Instance();

    static float MasterVolume();
    static void MasterVolume(float value);
    static float MusicVolume();
    static void MusicVolume(float value);
    static float SoundVolume();
    static void SoundVolume(float value);

    void PlaySingle(engine::AudioClip* clip, SourceAudio source);
    void PlaySingleOnShotSource(engine::AudioClip* clip);
    void PlayLoopOnShotSource(engine::AudioClip* clip, int type);
    void StopLoopOnShotSource(int type);
    void PlayOneShot(engine::AudioClip* clip, SourceAudio source, float volumeScale);
    void RandomizeSfx(const std::vector<engine::Ref<engine::AudioClip>>& clips);
    void PlayMusic(engine::AudioClip* clip);
    void RandomizeMusic(const std::vector<engine::Ref<engine::AudioClip>>& clips);
    void StopMusic();
    void PauseMusic();
    void UnPauseMusic();
    bool IsMusicPlaying() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::AudioSource* SourceOf(SourceAudio source) const;
    engine::AudioSource* ShotSourceOf(int type) const;
    void StartMusic(engine::AudioClip* clip);
    void ApplyMasterVolume(float volume);
    void ApplyMusicVolume(float volume);
    void ApplySoundVolume(float volume);

    static inline engine::Ref<MusicManager> _instance;
    engine::Ref<engine::AudioClip> _currentMusic;
};
