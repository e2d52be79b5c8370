/*
 * Keeps a fixed table of voices and drives an audio backend from it; a slot's index in the table
 * is also the backend's voice number. Start fills a slot, Tick counts delays and positions forward
 * once per frame and passes on gain changes, and Release empties a slot again. The table keeps the
 * time, so a voice ends when its counted position reaches the clip's length, not when the backend
 * reports it. There are two pauses, one per voice and one for the whole system, and a voice
 * advances only while both are off.
 */
#include "platform/audio/AudioSystem.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include <cmath>
#include <exception>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"
#include "platform/core/Log.h"

namespace engine {

AudioSystem::AudioSystem() : _backend(std::make_unique<NullAudioBackend>()) {
    // After LateUpdate, so volumes and plays of this frame's game code are heard this frame.
    _hook = Engine::Get().AddHook(
        Phase::AfterLateUpdate, [this] { Tick(); }, 100);
}

AudioSystem::~AudioSystem() {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].active) Release(_voices[i], static_cast<int>(i));
    // When the engine itself is shutting down it has already cleared its hook lists, so this finds
    // nothing to remove.
    if (Engine::Exists()) Engine::Get().RemoveHook(_hook);
}

namespace {
// The sound library prints its own complaints straight to stderr while it probes for a device;
// on a machine with none that is a screenful for one warning. Hold stderr back meanwhile.
struct QuietStderr {
    int saved = -1;
    QuietStderr() {
        // Text buffered before this point still belongs on the real stderr, so it is written out
        // before the descriptor is switched.
        std::fflush(stderr);
        saved = ::dup(2);
        int devnull = ::open("/dev/null", O_WRONLY);
        if (devnull >= 0) {
            ::dup2(devnull, 2);
            ::close(devnull);
        }
    }
    ~QuietStderr() {
        if (saved < 0) return;
        std::fflush(stderr);
        ::dup2(saved, 2);
        ::close(saved);
    }
};
}  // namespace

bool AudioSystem::OpenDevice() {
    try {
        std::unique_ptr<AudioBackend> sdl;
        {
            // The inner scope puts stderr back before the new backend is used. If the constructor
            // throws, unwinding does so before the warning below is logged.
            QuietStderr quiet;
            sdl = std::make_unique<SdlAudioBackend>(MAX_VOICES);
        }
        SetBackend(std::move(sdl));
        return true;
    } catch (const std::exception& e) {
        Debug::LogWarning(std::string("no sound device, playing silently: ") + e.what());
        return false;
    }
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    // The old backend has to be silenced while it is still held; started stays set, so the loop
    // further down knows which voices to hand over.
    for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].started) _backend->Stop(static_cast<int>(i));
    _backend = std::move(backend);
    // Voices already sounding carry on in the new backend from its start.
    for (size_t i = 0; i < _voices.size(); ++i) {
        Voice& v = _voices[i];
        if (!v.started) continue;
        v.lastGain = GainOf(v);
        _backend->Play(static_cast<int>(i), *v.clip, v.lastGain, v.loop);
        if (v.paused || _paused) _backend->Pause(static_cast<int>(i));
    }
}

void AudioSystem::SetListenerVolume(float v) {
    // Clamped to 0..1; a NaN or infinite volume counts as 1.
    _listenerVolume = std::isfinite(v) ? std::fmax(0.f, std::fmin(1.f, v)) : 1.f;
}

void AudioSystem::SetPaused(bool p) {
    if (p == _paused) return;
    _paused = p;
    for (size_t i = 0; i < _voices.size(); ++i) {
        const Voice& v = _voices[i];
        // A voice paused on its own is already paused in the backend and must stay so when the
        // system resumes.
        if (!v.started || v.paused) continue;
        if (p)
            _backend->Pause(static_cast<int>(i));
        else
            _backend->Resume(static_cast<int>(i));
    }
}

int AudioSystem::ActiveVoiceCount() const {
    int n = 0;
    for (const Voice& v : _voices)
        n += v.active ? 1 : 0;
    return n;
}

float AudioSystem::GainOf(const Voice& v) const {
    // For example a source gain of 0.5, a scale of 0.8 and a listener volume of 0.5 give 0.2.
    return v.owner ? v.owner->OutputGain() * v.gainScale * _listenerVolume : 0.f;
}

int AudioSystem::Start(AudioSource* owner, AudioClip* clip, float gainScale, bool loop,
                       bool oneShot, float delay) {
    if (!clip || !owner) return -1;
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (!(clip->length() > 0.f)) {
        Debug::LogWarning("audio clip '" + clip->name() + "' has no samples; not played");
        return -1;
    }
    int slot = -1;
    for (size_t i = 0; i < _voices.size() && slot < 0; ++i)
        if (!_voices[i].active) slot = static_cast<int>(i);
    if (slot < 0) {
        // All busy: the oldest one-shot gives way; looping and main voices are kept.
        uint32_t oldest = 0;
        // Serials grow with each start, so the smallest one among the one-shots is the oldest.
        for (size_t i = 0; i < _voices.size(); ++i)
            if (_voices[i].oneShot && (slot < 0 || _voices[i].serial < oldest)) {
                slot = static_cast<int>(i);
                oldest = _voices[i].serial;
            }
        if (slot < 0) {
            if (!_warnedFull) Debug::LogWarning("all audio voices are busy; a sound was dropped");
            _warnedFull = true;
            return -1;
        }
        Release(_voices[static_cast<size_t>(slot)], slot);
    }
    Voice& v = _voices[static_cast<size_t>(slot)];
    v = Voice{};
    v.owner = owner;
    v.clip = clip;
    v.gainScale = std::isfinite(gainScale) ? std::fmax(0.f, gainScale) : 1.f;
    v.loop = loop;
    v.oneShot = oneShot;
    v.delay = std::isfinite(delay) && delay > 0.f ? delay : 0.f;
    // Slots are reused, so a slot number alone does not identify a sound. The serial does, and
    // IsActive compares both.
    v.serial = _nextSerial++;
    v.active = true;
    // A delayed voice holds its slot from now on, but the backend hears of it only when Tick has
    // run the delay down.
    if (v.delay <= 0.f) {
        v.started = true;
        v.lastGain = GainOf(v);
        _backend->Play(slot, *clip, v.lastGain, loop);
        if (_paused) _backend->Pause(slot);
    }
    return slot;
}

void AudioSystem::Release(Voice& v, int index) {
    if (v.started) _backend->Stop(index);
    v = Voice{};
}

void AudioSystem::Stop(int voice) {
    if (voice >= 0 && voice < MAX_VOICES && _voices[static_cast<size_t>(voice)].active)
        Release(_voices[static_cast<size_t>(voice)], voice);
}

void AudioSystem::StopAll(const AudioSource* owner) {
    for (size_t i = 0; i < _voices.size(); ++i)
        if (_voices[i].active && _voices[i].owner == owner)
            Release(_voices[i], static_cast<int>(i));
}

void AudioSystem::PauseAll(const AudioSource* owner, bool pause) {
    for (size_t i = 0; i < _voices.size(); ++i) {
        Voice& v = _voices[i];
        if (!v.active || v.owner != owner || v.paused == pause) continue;
        v.paused = pause;
        // Nothing to tell the backend here: a waiting voice is not there yet, and under the system
        // pause it is already paused. The stored flag is enough.
        if (!v.started || _paused) continue;
        if (pause)
            _backend->Pause(static_cast<int>(i));
        else
            _backend->Resume(static_cast<int>(i));
    }
}

bool AudioSystem::IsPlaying(const AudioSource* owner) const {
    for (const Voice& v : _voices)
        if (v.active && v.owner == owner && !v.paused) return true;
    return false;
}

bool AudioSystem::IsActive(int voice, uint32_t serial) const {
    if (voice < 0 || voice >= MAX_VOICES) return false;
    const Voice& v = _voices[static_cast<size_t>(voice)];
    return v.active && v.serial == serial;
}

void AudioSystem::Tick() {
    // A step of 0 freezes delays and positions, while gain changes are still passed on below.
    const float dt = _paused ? 0.f : Engine::Get().unscaledDeltaTime();
    for (size_t i = 0; i < _voices.size(); ++i) {
        Voice& v = _voices[i];
        if (!v.active) continue;
        const int index = static_cast<int>(i);
        if (!v.paused && dt > 0.f) {
            float p = v.owner->pitch;
            // A pitch of 0 holds the position still, so such a voice does not reach its end.
            const float rate = std::isfinite(p) ? std::fmax(0.f, std::fmin(3.f, p)) : 1.f;
            float step = dt;
            if (!v.started) {
                v.delay -= dt;
                if (v.delay > 0.f) continue;
                // With 0.010 s of delay left and a frame of 0.016 s, delay becomes -0.006 and the
                // clip starts 0.006 s in by its counted position.
                step = -v.delay;  // the part of the frame after the delay ran out
                v.delay = 0.f;
                v.started = true;
                v.lastGain = GainOf(v);
                // Not reached under the system pause, so no Pause has to follow as it does in
                // Start.
                _backend->Play(index, *v.clip, v.lastGain, v.loop);
            }
            v.position += step * rate;
            const float len = v.clip->length();
            if (v.position >= len) {
                if (!v.loop) {
                    Release(v, index);
                    continue;
                }
                // Keeps the overshoot: position 4.5 in a clip of 2 s becomes 0.5.
                v.position = std::fmod(v.position, len);
            }
        }
        if (!v.started) continue;
        float gain = GainOf(v);
        if (std::fabs(gain - v.lastGain) > 1e-5f) {
            v.lastGain = gain;
            _backend->SetGain(index, gain);
        }
    }
}

}  // namespace engine
