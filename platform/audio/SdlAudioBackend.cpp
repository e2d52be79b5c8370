/*
 * Maps each voice number straight to the mixer channel of the same number and ignores numbers out
 * of range. Play decodes a clip once and keeps the chunk under the clip's instance id until the
 * backend is destroyed, so replaying it costs no file access.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <stdexcept>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend(int voices) : _voices(voices) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw std::runtime_error(std::string("SDL audio: ") + SDL_GetError());
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 2, 1024) != 0) {
        // Copied before the shutdown calls, which may replace the library's error text.
        std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error("SDL_mixer: " + why);
    }
    Mix_AllocateChannels(voices);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channel -1 means all of them. They must stop before the chunks they read from are freed.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : _chunks)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Decode(const AudioClip& clip) {
    auto it = _chunks.find(clip.GetInstanceID());
    if (it != _chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (!clip.path().empty()) {
        chunk = Mix_LoadWAV(clip.path().c_str());
        if (!chunk)
            Debug::LogWarning("audio clip '" + clip.name() +
                              "' cannot be decoded: " + Mix_GetError());
    }
    _chunks[clip.GetInstanceID()] = chunk;  // a failure is remembered: logged once
    return chunk;
}

static int ToMixVolume(float gain) {
    // Scales 0..1 to the mixer's 0..128 and rounds: 0.3 gives 38.4, so 38. Gains above 1 end at
    // 128.
    float v = gain * MIX_MAX_VOLUME;
    return v <= 0.f ? 0 : (v >= MIX_MAX_VOLUME ? MIX_MAX_VOLUME : static_cast<int>(v + 0.5f));
}

void SdlAudioBackend::Play(int voice, const AudioClip& clip, float gain, bool loop) {
    if (voice < 0 || voice >= _voices) return;
    Mix_Chunk* chunk = Decode(clip);
    if (!chunk) return;
    Mix_Volume(voice, ToMixVolume(gain));
    // The last argument counts repeats: -1 repeats without end, 0 plays once.
    Mix_PlayChannel(voice, chunk, loop ? -1 : 0);
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    if (voice >= 0 && voice < _voices) Mix_Volume(voice, ToMixVolume(gain));
}

void SdlAudioBackend::Pause(int voice) {
    if (voice >= 0 && voice < _voices) Mix_Pause(voice);
}

void SdlAudioBackend::Resume(int voice) {
    if (voice >= 0 && voice < _voices) Mix_Resume(voice);
}

void SdlAudioBackend::Stop(int voice) {
    if (voice >= 0 && voice < _voices) Mix_HaltChannel(voice);
}

}  // namespace engine
