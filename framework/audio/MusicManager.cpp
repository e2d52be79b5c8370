/*
 * Plays music, effects, shots and coins on separate sources and keeps the three volumes in
 * decibels. A volume setter stores the value and raises a static event, whose handlers, added in
 * Start, pass it to the mixer unconverted. Sound calls first map their kind to a source and do
 * nothing when the clip or source is missing. Both ways of choosing music end in StartMusic, and
 * _currentMusic records the track so that asking for it again does not restart it.
 */
#include "framework/audio/MusicManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/storage/PlayerPrefs.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::PlayerPrefs;

namespace {
constexpr std::string_view MASTER_PARAMETER = "MasterVolume";
constexpr std::string_view MUSIC_PARAMETER = "MusicVolume";
constexpr std::string_view SOUND_PARAMETER = "SoundVolume";
}  // namespace

void MusicManager::Reflect(engine::TypeBuilder<MusicManager>& t) {
    t.Field("mixer", &MusicManager::mixer)
        .Field("effectSource", &MusicManager::effectSource)
        .Field("musicSource", &MusicManager::musicSource)
        .Field("shotSource", &MusicManager::shotSource)
        .Field("coinSource", &MusicManager::coinSource)
        .Field("shotLazeSource", &MusicManager::shotLazeSource)
        .Field("lowPitchRange", &MusicManager::lowPitchRange)
        .Field("highPitchRange", &MusicManager::highPitchRange)
        .Field("delayTime", &MusicManager::delayTime);
}

// Can be called before the component's own Awake: the one found is stored and kept across scene
// loads here, and Awake then sees itself as the held instance and has nothing left to do.
MusicManager* MusicManager::Instance() {
    if (MusicManager* held = _instance.get()) return held;
    if (!engine::Engine::Exists()) return nullptr;
    MusicManager* found = engine::FindObjectOfType<MusicManager>();
    if (!found) return nullptr;
    _instance = found;
    engine::DontDestroyOnLoad(found->gameObject());
    return found;
}

float MusicManager::MasterVolume() {
    return PlayerPrefs::GetFloat(MASTER_KEY, 0.f);
}
// Static, so a volume can be set while no manager exists; it is stored, and the next manager's
// Start applies it. The value must already be in decibels, from MIN_VALUE to MAX_VALUE, as nothing
// on the way to the mixer converts or limits it.
void MusicManager::MasterVolume(float value) {
    PlayerPrefs::SetFloat(MASTER_KEY, value);
    OnChangeMasterVolume.Invoke(value);
}
float MusicManager::MusicVolume() {
    return PlayerPrefs::GetFloat(MUSIC_KEY, 0.f);
}
void MusicManager::MusicVolume(float value) {
    PlayerPrefs::SetFloat(MUSIC_KEY, value);
    OnChangeMusicVolume.Invoke(value);
}
float MusicManager::SoundVolume() {
    return PlayerPrefs::GetFloat(SOUND_KEY, 0.f);
}
void MusicManager::SoundVolume(float value) {
    PlayerPrefs::SetFloat(SOUND_KEY, value);
    OnChangeSoundVolume.Invoke(value);
}

// Null stands both for a source left unassigned and for a number outside the enum, so callers need
// just one check.
AudioSource* MusicManager::SourceOf(SourceAudio source) const {
    switch (source) {
        case SourceAudio::Music:
            return musicSource.get();
        case SourceAudio::Effect:
            return effectSource.get();
        case SourceAudio::Shot:
            return shotSource.get();
        case SourceAudio::Coin:
            return coinSource.get();
    }
    return nullptr;
}

// Type 0 is the source that SourceAudio::Shot also uses, and type 1 is a second one, so two loops
// can run side by side. Other numbers give null, which turns the loop calls into no-ops.
AudioSource* MusicManager::ShotSourceOf(int type) const {
    if (type == 0) return shotSource.get();
    if (type == 1) return shotLazeSource.get();
    return nullptr;
}

void MusicManager::PlaySingle(AudioClip* clip, SourceAudio source) {
    if (!clip) return;
    AudioSource* s = SourceOf(source);
    if (!s) return;
    s->clip = clip;
    s->Play();
}

void MusicManager::PlaySingleOnShotSource(AudioClip* clip) {
    if (!clip) return;
    AudioSource* s = shotSource.get();
    if (!s) return;
    s->clip = clip;
    s->Play();
}

// The loop flag stays on the source after this call, so each loop needs a StopLoopOnShotSource
// with the same type to end it and clear the flag.
void MusicManager::PlayLoopOnShotSource(AudioClip* clip, int type) {
    if (!clip) return;
    AudioSource* s = ShotSourceOf(type);
    if (!s) return;
    s->clip = clip;
    s->loop = true;
    s->Play();
}

void MusicManager::StopLoopOnShotSource(int type) {
    AudioSource* s = ShotSourceOf(type);
    if (!s) return;
    s->loop = false;
    s->Stop();
}

// The scale counts for Effect alone: 0.5 plays an effect at half level, while the other kinds
// ignore it.
void MusicManager::PlayOneShot(AudioClip* clip, SourceAudio source, float volumeScale) {
    if (!clip) return;
    AudioSource* s = SourceOf(source);
    if (!s) return;
    switch (source) {
        case SourceAudio::Music:
        case SourceAudio::Shot:
            s->PlayOneShot(clip);
            break;
        case SourceAudio::Effect:
            // 0 means "no scale given": full level.
            s->PlayOneShot(clip, volumeScale == 0.f ? 1.f : volumeScale);
            break;
        case SourceAudio::Coin:
            // One coin at a time: the next cuts the last off.
            s->clip = clip;
            s->Play();
            break;
    }
}

void MusicManager::RandomizeSfx(const std::vector<engine::Ref<AudioClip>>& clips) {
    // An empty list has no index to draw.
    if (clips.empty()) return;
    // Indexing relies on the integer Range leaving out its upper bound: three clips draw 0, 1 or
    // 2.
    int index = engine::Random::Range(0, static_cast<int>(clips.size()));
    // With the default range an effect plays up to 5% lower or higher, so repeats sound less
    // alike.
    float pitch = engine::Random::Range(lowPitchRange, highPitchRange);
    AudioSource* s = effectSource.get();
    if (!s) return;
    // The pitch stays on the source for the effects after this one.
    s->pitch = pitch;
    s->clip = clips[static_cast<size_t>(index)];
    s->Play();
}

// A request for the current track is ignored, which lets music run on when the next scene asks for
// the same clip. A paused track still counts as current, so this does not resume it; UnPauseMusic
// does.
void MusicManager::PlayMusic(AudioClip* clip) {
    if (!clip || _currentMusic.get() == clip) return;
    // Levels are written directly because a scene component may ask for music before Start has
    // added the volume handlers.
    if (auto* m = mixer.get()) {
        m->SetFloat(MASTER_PARAMETER, MasterVolume());
        m->SetFloat(MUSIC_PARAMETER, MusicVolume());
        m->SetFloat(SOUND_PARAMETER, SoundVolume());
    }
    StartMusic(clip);
}

void MusicManager::RandomizeMusic(const std::vector<engine::Ref<AudioClip>>& clips) {
    if (clips.empty()) return;
    AudioClip* clip =
        clips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))].get();
    // Drawing the track already current leaves it running, so with two clips about half the calls
    // change nothing.
    if (!clip || _currentMusic.get() == clip) return;
    StartMusic(clip);
}

// StopMusic has to come first: it clears _currentMusic, and in the other order it would wipe the
// track just recorded. The new clip starts after delayTime seconds, 0.5 by default.
void MusicManager::StartMusic(AudioClip* clip) {
    StopMusic();
    _currentMusic = clip;
    if (AudioSource* s = musicSource.get()) {
        s->clip = clip;
        s->PlayDelayed(delayTime);
    }
}

// Forgetting the track is what allows PlayMusic to start the same clip again later.
void MusicManager::StopMusic() {
    if (AudioSource* s = musicSource.get()) s->Stop();
    _currentMusic.Reset();
}

void MusicManager::PauseMusic() {
    if (AudioSource* s = musicSource.get()) s->Pause();
}

void MusicManager::UnPauseMusic() {
    if (AudioSource* s = musicSource.get()) s->UnPause();
}

bool MusicManager::IsMusicPlaying() const {
    AudioSource* s = musicSource.get();
    return s && s->isPlaying();
}

void MusicManager::ApplyMasterVolume(float volume) {
    if (auto* m = mixer.get()) m->SetFloat(MASTER_PARAMETER, volume);
}
void MusicManager::ApplyMusicVolume(float volume) {
    if (auto* m = mixer.get()) m->SetFloat(MUSIC_PARAMETER, volume);
}
void MusicManager::ApplySoundVolume(float volume) {
    if (auto* m = mixer.get()) m->SetFloat(SOUND_PARAMETER, volume);
}

void MusicManager::Awake() {
    if (!_instance) {
        _instance = this;
        engine::DontDestroyOnLoad(gameObject());
    } else if (_instance.get() != this) {
        // A later duplicate takes its whole object with it, not just this component.
        engine::Destroy(gameObject());
    }
}

void MusicManager::Start() {
    // Handlers go in before the volumes are stored again, since that is what carries the stored
    // levels to the mixer.
    OnChangeMasterVolume.Add(this, &MusicManager::ApplyMasterVolume);
    OnChangeMusicVolume.Add(this, &MusicManager::ApplyMusicVolume);
    OnChangeSoundVolume.Add(this, &MusicManager::ApplySoundVolume);
    // Re-storing each volume writes the default 0 dB for absent keys and sets the mixer.
    MasterVolume(MasterVolume());
    SoundVolume(SoundVolume());
    MusicVolume(MusicVolume());
}

// Static events outlive the manager, so a handler left behind would point at a destroyed
// component.
void MusicManager::OnDestroy() {
    OnChangeMasterVolume.Remove(this, &MusicManager::ApplyMasterVolume);
    OnChangeMusicVolume.Remove(this, &MusicManager::ApplyMusicVolume);
    OnChangeSoundVolume.Remove(this, &MusicManager::ApplySoundVolume);
}
