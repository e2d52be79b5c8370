/*
 * Turns named dB settings into the linear gain of a group. The first lookup builds the links:
 * parents and parameters become indices into groups, and _levels gets one current level per group
 * under the same index. SetFloat and ClearFloat change only _levels, so the volume from the asset
 * stays intact and can be restored. GroupGain multiplies the levels from a group up to its root.
 */
#include "platform/audio/AudioMixer.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"

namespace engine {

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) {
    t.Field("groups", &AudioMixer::groups)
        .Field("exposedParameters", &AudioMixer::exposedParameters);
}

float AudioMixer::DbToGain(float db) {
    if (!(db > MIN_DB)) return 0.f;  // NaN too
    // -20 dB gives 0.1, 0 dB gives 1, and anything above 20 dB is held at a gain of 10.
    return std::pow(10.f, std::fmin(db, MAX_DB) / 20.f);
}

float AudioMixer::GainToDb(float gain) {
    if (!(gain > 0.f)) return MIN_DB;
    float db = 20.f * std::log10(gain);
    return db < MIN_DB ? MIN_DB : (db > MAX_DB ? MAX_DB : db);
}

// Built on first use, after the loader (or code) has filled the lists; the checks log once.
void AudioMixer::EnsureBuilt() {
    if (_built) return;
    // Set before the work, because FindGroup is called below and would otherwise call back into
    // here without end.
    _built = true;
    if (groups.empty()) {
        groups = {{"Master", "", 0.f}, {"Music", "Master", 0.f}, {"SFX", "Master", 0.f}};
        // The default parameters come only with the default groups; an asset with its own groups
        // and no parameters exposes none.
        if (exposedParameters.empty())
            exposedParameters = {
                {"MasterVolume", "Master"}, {"MusicVolume", "Music"}, {"SoundVolume", "SFX"}};
    }
    for (auto& g : groups) {
        g._parentIndex = -1;
        if (g.parent.empty()) continue;
        int p = FindGroup(g.parent);
        if (p < 0 || &groups[static_cast<size_t>(p)] == &g)
            Debug::LogWarning("mixer '" + name() + "': group '" + g.name +
                              "' has unknown parent '" + g.parent + "'; it is a root");
        else
            g._parentIndex = p;
    }
    // A parent cycle would loop forever in GroupGain: cut it where it closes.
    for (size_t i = 0; i < groups.size(); ++i) {
        // A walk with more steps than there are groups must have met one twice. With A under B and
        // B under A, the third step from A exceeds 2, so A becomes a root and B stays below it.
        int steps = 0;
        for (int p = groups[i]._parentIndex; p >= 0;
             p = groups[static_cast<size_t>(p)]._parentIndex)
            if (++steps > static_cast<int>(groups.size())) {
                Debug::LogWarning("mixer '" + name() + "': groups form a cycle at '" +
                                  groups[i].name + "'");
                groups[i]._parentIndex = -1;
                break;
            }
    }
    for (auto& p : exposedParameters) {
        p._groupIndex = FindGroup(p.group);
        if (p._groupIndex < 0)
            Debug::LogWarning("mixer '" + name() + "': parameter '" + p.name +
                              "' names unknown group '" + p.group + "'");
    }
    _levels.clear();
    for (auto& g : groups)
        _levels.push_back(std::isfinite(g.volume) ? std::fmax(MIN_DB, std::fmin(MAX_DB, g.volume))
                                                  : 0.f);
}

// The first of several groups with the same name wins. A miss before the build triggers it and
// searches again, since the build may add the default groups.
int AudioMixer::FindGroup(std::string_view n) {
    for (size_t i = 0; i < groups.size(); ++i)
        if (groups[i].name == n) return static_cast<int>(i);
    if (!_built) {
        EnsureBuilt();
        return FindGroup(n);
    }
    return -1;
}

// Returns the index of the group, not of the parameter, and passes over parameters whose group was
// not found.
int AudioMixer::FindParameter(std::string_view n) {
    EnsureBuilt();
    for (size_t i = 0; i < exposedParameters.size(); ++i)
        if (exposedParameters[i].name == n && exposedParameters[i]._groupIndex >= 0)
            return exposedParameters[i]._groupIndex;
    return -1;
}

bool AudioMixer::SetFloat(std::string_view n, float valueDb) {
    int g = FindParameter(n);
    if (g < 0) {
        Debug::LogWarning("mixer '" + name() + "' exposes no parameter '" + std::string(n) + "'");
        return false;
    }
    // fmin and fmax drop a NaN operand, so without this test NaN would end up as MAX_DB, the
    // loudest level.
    if (std::isnan(valueDb)) {
        Debug::LogWarning("mixer '" + name() + "': '" + std::string(n) + "' set to NaN; ignored");
        return false;
    }
    // -inf (the dB of a zero gain) lands on MIN_DB: silent.
    _levels[static_cast<size_t>(g)] = std::fmax(MIN_DB, std::fmin(MAX_DB, valueDb));
    return true;
}

bool AudioMixer::GetFloat(std::string_view n, float& valueDb) {
    int g = FindParameter(n);
    if (g < 0) return false;
    valueDb = _levels[static_cast<size_t>(g)];
    return true;
}

bool AudioMixer::ClearFloat(std::string_view n) {
    int g = FindParameter(n);
    if (g < 0) return false;
    float v = groups[static_cast<size_t>(g)].volume;
    _levels[static_cast<size_t>(g)] =
        std::isfinite(v) ? std::fmax(MIN_DB, std::fmin(MAX_DB, v)) : 0.f;
    return true;
}

const AudioMixerGroup* AudioMixer::GetGroup(int index) {
    EnsureBuilt();
    if (index < 0 || index >= static_cast<int>(groups.size())) return nullptr;
    return &groups[static_cast<size_t>(index)];
}

// An index outside the list, such as -1, gives a gain of 1. A group at -20 dB under a parent at
// -20 dB gives 0.1 * 0.1 = 0.01.
float AudioMixer::GroupGain(int index) {
    EnsureBuilt();
    float gain = 1.f;
    for (int g = index; g >= 0 && g < static_cast<int>(groups.size());
         g = groups[static_cast<size_t>(g)]._parentIndex)
        gain *= DbToGain(_levels[static_cast<size_t>(g)]);
    return gain;
}

}  // namespace engine
