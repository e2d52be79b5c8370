/*
 * Records each call in a table by voice number and ignores numbers outside it.
 */
#include "platform/audio/NullAudioBackend.h"

namespace engine {

namespace {
bool InRange(int v) {
    return v >= 0 && v < NullAudioBackend::MAX_VOICES;
}
}  // namespace

void NullAudioBackend::Play(int voice, const AudioClip& clip, float gain, bool loop) {
    if (!InRange(voice)) return;
    // The whole record is replaced, so a pause left from an earlier sound does not carry over.
    _voices[static_cast<size_t>(voice)] = {&clip, gain, true, false, loop};
    ++playCount;
}

void NullAudioBackend::SetGain(int voice, float gain) {
    if (InRange(voice)) _voices[static_cast<size_t>(voice)].gain = gain;
}

void NullAudioBackend::Pause(int voice) {
    if (InRange(voice)) _voices[static_cast<size_t>(voice)].paused = true;
}

void NullAudioBackend::Resume(int voice) {
    if (InRange(voice)) _voices[static_cast<size_t>(voice)].paused = false;
}

void NullAudioBackend::Stop(int voice) {
    // Back to the defaults: no clip, gain 0, not playing.
    if (InRange(voice)) _voices[static_cast<size_t>(voice)] = {};
}

}  // namespace engine
