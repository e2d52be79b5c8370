#pragma once
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Component.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// Plays a clip (its main voice) and any number of one-shots over it. Volume, pitch and mute are
// read every frame, so changing them affects what is already playing. Sound runs in real time.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1.f;  // 0..1
    float pitch = 1.f;   // playback rate, 0..3
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;  // plays each time the source is enabled
    Ref<AudioMixer> mixer;    // with outputGroup: the group it plays through
    std::string outputGroup;

    static void Reflect(TypeBuilder<AudioSource>& t);
    ~AudioSource() override;

    void Play();
    void PlayDelayed(float delaySeconds);
    // Plays over the main voice at volume × volumeScale; not looped, not cut by Play.
    void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1.f);
    void Stop();
    void Pause();
    void UnPause();
    // Something is playing or waiting for its delay, and the source is not paused.
    bool isPlaying() const;
    // Seconds into the main voice's clip; 0 when it is not playing.
    float time() const;

    // Plays through this group of that mixer (Master when the name is unknown).
    void SetOutputAudioMixerGroup(AudioMixer* m, const std::string& group);
    const AudioMixerGroup* outputAudioMixerGroup() const;

    // volume × mute × the group's gain; what one voice of this source is heard at.
    float OutputGain() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void ResolveOutput();
    int _mainVoice = -1;
    uint32_t _mainSerial = 0;
    int _groupIndex = -1;
    bool _outputResolved = false;
    bool _paused = false;
};

}  // namespace engine
