#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "platform/audio/AudioBackend.h"
#include "platform/core/Engine.h"

namespace engine {

class AudioClip;
class AudioListener;
class AudioSource;

// Per-engine audio: a fixed set of voices that the sources play on, advanced once per frame in
// real time (time scale does not slow sound). Starts on the null backend; the window host calls
// OpenDevice for real sound.
class AudioSystem : public EngineService {
public:
    static constexpr int MAX_VOICES = 32;

    AudioSystem();
    ~AudioSystem() override;
    static AudioSystem& Get() { return Engine::Get().Service<AudioSystem>(); }
    static AudioSystem* Find() {
        return Engine::Exists() ? Engine::Get().FindService<AudioSystem>() : nullptr;
    }

    // Switches to the SDL_mixer device. Without a device: one warning, and the null backend stays.
    bool OpenDevice();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *_backend; }

    // The listener's global volume and pause (what AudioListener exposes).
    float listenerVolume() const { return _listenerVolume; }
    void SetListenerVolume(float v);
    bool paused() const { return _paused; }
    void SetPaused(bool p);
    AudioListener* listener() const { return _listener; }
    void SetListener(AudioListener* l) { _listener = l; }

    int ActiveVoiceCount() const;

    // Used by AudioSource. Start returns the voice, or -1 when nothing could be started.
    int Start(AudioSource* owner, AudioClip* clip, float gainScale, bool loop, bool oneShot,
              float delay);
    void Stop(int voice);
    void StopAll(const AudioSource* owner);
    void PauseAll(const AudioSource* owner, bool pause);
    bool IsPlaying(const AudioSource* owner) const;
    bool IsActive(int voice, uint32_t serial) const;
    uint32_t Serial(int voice) const { return _voices[static_cast<size_t>(voice)].serial; }
    float Position(int voice) const { return _voices[static_cast<size_t>(voice)].position; }

private:
    struct Voice {
        AudioSource* owner = nullptr;  // the source releases its voices when it goes
        AudioClip* clip = nullptr;     // clips are assets: they outlive every source
        float position = 0.f;          // seconds into the clip
        float delay = 0.f;             // seconds before it starts
        float gainScale = 1.f;
        float lastGain = -1.f;
        uint32_t serial = 0;
        bool active = false;
        bool started = false;  // the backend has it
        bool paused = false;
        bool loop = false;
        bool oneShot = false;
    };
    void Tick();
    float GainOf(const Voice& v) const;
    void Release(Voice& v, int index);

    std::array<Voice, MAX_VOICES> _voices{};
    std::unique_ptr<AudioBackend> _backend;
    AudioListener* _listener = nullptr;
    float _listenerVolume = 1.f;
    bool _paused = false;
    bool _warnedFull = false;
    uint32_t _nextSerial = 1;
    int _hook = 0;
};

}  // namespace engine
