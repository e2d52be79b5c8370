#pragma once

namespace engine {

class AudioClip;

// Where voices are heard. The audio system keeps the playback state itself (positions, delays,
// pauses), so every backend shows the same state; a backend only makes (or skips) the sound.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    virtual void Play(int voice, const AudioClip& clip, float gain, bool loop) = 0;
    virtual void SetGain(int voice, float gain) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;
};

}  // namespace engine
