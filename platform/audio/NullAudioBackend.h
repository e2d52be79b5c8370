#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/audio/AudioBackend.h"

namespace engine {

class AudioClip;

// The headless host's backend, and the fallback without a sound device: silent, but it keeps
// what each voice would be doing so tests can read what reached the output.
class NullAudioBackend : public AudioBackend {
public:
    static constexpr int MAX_VOICES = 64;
    struct VoiceOut {
        const AudioClip* clip = nullptr;
        float gain = 0.f;
        bool playing = false;
        bool paused = false;
        bool loop = false;
    };

    const char* Name() const override { return "null"; }
    void Play(int voice, const AudioClip& clip, float gain, bool loop) override;
    void SetGain(int voice, float gain) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;

    const VoiceOut& Voice(int v) const { return _voices[static_cast<size_t>(v)]; }
    int64_t playCount = 0;

private:
    std::array<VoiceOut, MAX_VOICES> _voices{};
};

}  // namespace engine
