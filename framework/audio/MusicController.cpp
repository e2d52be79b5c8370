/*
 * Turns stored volume settings into mixer levels and plays clips on a music or an effects source.
 * A volume setter stores the linear gain and raises a static event; the handlers added in Start
 * convert the gain to decibels and write it to the mixer. A volume set before Start is therefore
 * only stored, and Start then sends it on. Playing a clip takes a separate path that never touches
 * the stored volumes.
 */
#include "framework/audio/MusicController.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {

// The settings panel's "off" level: -80 dB, the mixer's silence.
constexpr float MIN_GAIN = 0.0001f;

// A stored 0 or less would give -inf or NaN dB, so the gain is held to [0.0001, 1] first.
float ToDecibels(float volume) {
    float v = volume >= MIN_GAIN ? std::fmin(volume, 1.f) : MIN_GAIN;  // NaN lands on MIN_GAIN
    // A gain of 1 gives 0 dB, 0.5 about -6 dB, and the floor of 0.0001 gives 20 * -4 = -80 dB.
    return 20.f * std::log10(v);
}

}  // namespace

void MusicController::Reflect(engine::TypeBuilder<MusicController>& t) {
    t.Field("audioMixer", &MusicController::audioMixer)
        .Field("musicSource", &MusicController::musicSource)
        .Field("soundEffectSource", &MusicController::soundEffectSource);
}

// The scenes are searched only while no live instance is held. Callers must be ready for null,
// which comes back both without an engine and when no scene has the component.
MusicController* MusicController::Instance() {
    if (MusicController* held = _instance.get()) return held;
    if (!engine::Engine::Exists()) return nullptr;
    MusicController* found = engine::FindObjectOfType<MusicController>();
    if (!found) return nullptr;
    _instance = found;
    engine::DontDestroyOnLoad(found->gameObject());
    return found;
}

float MusicController::MasterVolume() const {
    return PlayerPrefs::GetFloat(MASTER_KEY, 1.f);
}
// The value is stored as given and before the event, so a listener that reads the store sees the
// new one. Limits apply only on the way to the mixer: 1.5 stays 1.5 in the store but is heard as 0
// dB.
void MusicController::MasterVolume(float value) {
    PlayerPrefs::SetFloat(MASTER_KEY, value);
    OnMasterVolumeChange.Invoke(value);
}
float MusicController::MusicVolume() const {
    return PlayerPrefs::GetFloat(MUSIC_KEY, 1.f);
}
void MusicController::MusicVolume(float value) {
    PlayerPrefs::SetFloat(MUSIC_KEY, value);
    OnMusicVolumeChange.Invoke(value);
}
float MusicController::SoundVolume() const {
    return PlayerPrefs::GetFloat(SOUND_KEY, 1.f);
}
void MusicController::SoundVolume(float value) {
    PlayerPrefs::SetFloat(SOUND_KEY, value);
    OnSoundVolumeChange.Invoke(value);
}

void MusicController::PlayOneShot(engine::AudioClip* clip, SourceAudio source, float volumeScale) {
    if (!clip) return;
    switch (source) {
        case SourceAudio::SFX:
            if (auto* s = soundEffectSource.get()) s->PlayOneShot(clip, volumeScale);
            break;
        case SourceAudio::Music:
            // Music one-shots ignore the scale; only effects are scaled.
            if (auto* s = musicSource.get()) s->PlayOneShot(clip);
            break;
        default:
            break;
    }
}

// Unlike PlayOneShot, this replaces the source's own clip and restarts the source, so whatever it
// held before is cut off. There is no volume scale here.
void MusicController::PlaySingle(engine::AudioClip* clip, SourceAudio source) {
    if (!clip) return;
    engine::AudioSource* s = nullptr;
    switch (source) {
        case SourceAudio::SFX:
            s = soundEffectSource.get();
            break;
        case SourceAudio::Music:
            s = musicSource.get();
            break;
        default:
            return;
    }
    if (!s) return;
    s->clip = clip;
    s->Play();
}

void MusicController::SetMixer(std::string_view parameter, float volume) {
    if (auto* m = audioMixer.get()) m->SetFloat(parameter, ToDecibels(volume));
}
void MusicController::SetMasterVolume(float volume) {
    SetMixer(MASTER_VOLUME, volume);
}
void MusicController::SetMusicVolume(float volume) {
    SetMixer(MUSIC_VOLUME, volume);
}
void MusicController::SetSoundVolume(float volume) {
    SetMixer(SOUND_VOLUME, volume);
}

void MusicController::Awake() {
    // Unlike MusicManager, creation keeps it for its scene only; Instance() is what makes the
    // found one outlive scene loads.
    if (!_instance)
        _instance = this;
    else if (_instance.get() != this)
        engine::Destroy(gameObject());
}

void MusicController::Start() {
    // The handlers have to be added before the volumes are stored again below, or the events would
    // reach nobody and the mixer would keep its old levels.
    OnMasterVolumeChange.Add(this, &MusicController::SetMasterVolume);
    OnMusicVolumeChange.Add(this, &MusicController::SetMusicVolume);
    OnSoundVolumeChange.Add(this, &MusicController::SetSoundVolume);
    // Re-storing each volume sends it through the events to the mixer.
    MasterVolume(MasterVolume());
    MusicVolume(MusicVolume());
    SoundVolume(SoundVolume());
}

// The events are static and outlive this component, so its handlers must be taken off before it
// goes.
void MusicController::OnDestroy() {
    OnMasterVolumeChange.Remove(this, &MusicController::SetMasterVolume);
    OnMusicVolumeChange.Remove(this, &MusicController::SetMusicVolume);
    OnSoundVolumeChange.Remove(this, &MusicController::SetSoundVolume);
}
