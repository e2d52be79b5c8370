#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Output through SDL_mixer: one mixer channel per voice, clips decoded on their first play.
class SdlAudioBackend : public AudioBackend {
public:
    // Throws std::runtime_error when the device cannot be opened.
    explicit SdlAudioBackend(int voices);
    ~SdlAudioBackend() override;

    const char* Name() const override { return "sdl"; }
    void Play(int voice, const AudioClip& clip, float gain, bool loop) override;
    void SetGain(int voice, float gain) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;

private:
    Mix_Chunk* Decode(const AudioClip& clip);
    std::unordered_map<uint64_t, Mix_Chunk*> _chunks;  // by clip instance id; null: undecodable
    int _voices = 0;
};

}  // namespace engine
