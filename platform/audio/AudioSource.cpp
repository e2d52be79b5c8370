/*
 * Plays a clip through the audio system and works out how loud this source is. A source has one
 * main voice, started by Play or PlayDelayed and remembered by number and serial, while one-shots
 * are started and not tracked here. The mixer group is looked up once and cached as an index,
 * which OutputGain then uses. Stop, Pause and UnPause act on all voices of the source.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace engine {

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Field("mixer", &AudioSource::mixer)
        .Field("outputGroup", &AudioSource::outputGroup)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop)
        .Method("Pause", &AudioSource::Pause)
        .Method("UnPause", &AudioSource::UnPause);
}

AudioSource::~AudioSource() {
    // Voices are started with a pointer to this source, so they have to end before it goes. The
    // system itself may already be gone.
    if (auto* sys = AudioSystem::Find()) sys->StopAll(this);
}

void AudioSource::ResolveOutput() {
    _outputResolved = true;
    _groupIndex = -1;
    AudioMixer* m = mixer.get();
    if (!m) return;
    const std::string& wanted = outputGroup.empty() ? std::string("Master") : outputGroup;
    _groupIndex = m->FindGroup(wanted);
    if (_groupIndex < 0) {
        Debug::LogWarning("audio source on '" + (gameObject() ? gameObject()->name() : name()) +
                          "': mixer '" + m->name() + "' has no group '" + wanted +
                          "'; playing through its root");
        // A misspelt group still gets a mixer level: Master if there is one, otherwise the first
        // group.
        _groupIndex = m->FindGroup("Master");
        if (_groupIndex < 0 && !m->groups.empty()) _groupIndex = 0;
    }
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixer* m, const std::string& group) {
    mixer = m;
    outputGroup = group;
    ResolveOutput();
}

const AudioMixerGroup* AudioSource::outputAudioMixerGroup() const {
    auto* self = const_cast<AudioSource*>(this);
    if (!_outputResolved) self->ResolveOutput();
    AudioMixer* m = mixer.get();
    return m ? m->GetGroup(_groupIndex) : nullptr;
}

float AudioSource::OutputGain() const {
    if (mute) return 0.f;
    // A volume that is not finite counts as 1; others are clamped to 0..1. Volume 0.5 through a
    // group gain of 0.1 gives 0.05.
    float v = std::isfinite(volume) ? std::fmax(0.f, std::fmin(1.f, volume)) : 1.f;
    if (!_outputResolved) const_cast<AudioSource*>(this)->ResolveOutput();
    if (_groupIndex >= 0)
        if (AudioMixer* m = mixer.get()) v *= m->GroupGain(_groupIndex);
    return v;
}

void AudioSource::PlayDelayed(float delaySeconds) {
    AudioSystem& sys = AudioSystem::Get();
    // Only the main voice is replaced; one-shots play on. The serial is checked too, so that a
    // voice number kept from an earlier sound is not stopped by mistake.
    if (_mainVoice >= 0 && sys.IsActive(_mainVoice, _mainSerial)) sys.Stop(_mainVoice);
    _mainVoice = -1;
    if (_paused) {
        _paused = false;
        // Starting lifts a pause for the whole source, so paused one-shots continue as well.
        sys.PauseAll(this, false);
    }
    AudioClip* c = clip.get();
    if (!c) return;  // as engines do: a source without a clip plays nothing, quietly
    if (!_outputResolved) ResolveOutput();
    _mainVoice = sys.Start(this, c, 1.f, loop, false, delaySeconds);
    // A negative voice means nothing was started, and there is no serial to read.
    if (_mainVoice >= 0) _mainSerial = sys.Serial(_mainVoice);
}

void AudioSource::Play() {
    PlayDelayed(0.f);
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Debug::LogWarning("PlayOneShot on '" + (gameObject() ? gameObject()->name() : name()) +
                          "' was given no clip");
        return;
    }
    if (!_outputResolved) ResolveOutput();
    // The voice number is not kept, so time() ignores one-shots and the next Play does not cut
    // them off; Stop still ends them.
    AudioSystem::Get().Start(this, oneShotClip, volumeScale, false, true, 0.f);
}

void AudioSource::Stop() {
    _paused = false;
    _mainVoice = -1;
    if (auto* sys = AudioSystem::Find()) sys->StopAll(this);
}

void AudioSource::Pause() {
    // The flag makes repeated calls do nothing, and UnPause acts only after a Pause.
    if (_paused) return;
    _paused = true;
    AudioSystem::Get().PauseAll(this, true);
}

void AudioSource::UnPause() {
    if (!_paused) return;
    _paused = false;
    AudioSystem::Get().PauseAll(this, false);
}

bool AudioSource::isPlaying() const {
    auto* sys = AudioSystem::Find();
    return sys && sys->IsPlaying(this);
}

float AudioSource::time() const {
    auto* sys = AudioSystem::Find();
    // Once the main voice has ended, the position reads as 0.
    if (!sys || _mainVoice < 0 || !sys->IsActive(_mainVoice, _mainSerial)) return 0.f;
    return sys->Position(_mainVoice);
}

void AudioSource::OnEnable() {
    // Runs at each enabling, not just the first. As OnDisable stops everything, the clip then
    // starts over and does not continue.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

}  // namespace engine
