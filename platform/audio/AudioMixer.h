#pragma once
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/audio/AudioMixerParameter.h"
#include "platform/data/DataAsset.h"

namespace engine {

// A mixer asset: a tree of groups with levels in dB and the exposed parameters that set them.
// Left empty in the file, it is the game's usual layout: Master with Music and SFX below it, and
// "MasterVolume", "MusicVolume", "SoundVolume" on those three.
class AudioMixer : public DataAsset {
public:
    static constexpr float MIN_DB = -80.f;  // at or below: silent
    static constexpr float MAX_DB = 20.f;

    AudioMixer() = default;

    std::vector<AudioMixerGroup> groups;
    std::vector<AudioMixerParameter> exposedParameters;

    static void Reflect(TypeBuilder<AudioMixer>& t);

    // False (and a warning) for a parameter the mixer does not expose or a value that is not a
    // number. Values are clamped to [MIN_DB, MAX_DB].
    bool SetFloat(std::string_view name, float valueDb);
    bool GetFloat(std::string_view name, float& valueDb);
    // Back to the group's level from the asset.
    bool ClearFloat(std::string_view name);

    // -1 when there is no such group.
    int FindGroup(std::string_view name);
    const AudioMixerGroup* GetGroup(int index);
    // Linear gain of a group times all its parents; 0 when any of them is at MIN_DB or below.
    float GroupGain(int index);

    static float DbToGain(float db);
    static float GainToDb(float gain);

private:
    void EnsureBuilt();
    int FindParameter(std::string_view name);
    bool _built = false;
    std::vector<float> _levels;  // current dB per group
};

}  // namespace engine
