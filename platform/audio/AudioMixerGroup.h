#pragma once
#include <string>

#include "platform/core/TypeRegistry.h"

namespace engine {

// One bus of a mixer. Its level (dB) multiplies into every group below it.
struct AudioMixerGroup {
    std::string name;
    std::string parent;  // empty for the root ("Master")
    float volume = 0.f;  // dB

    int _parentIndex = -1;

    static void Reflect(TypeBuilder<AudioMixerGroup>& t) {
        t.Field("name", &AudioMixerGroup::name)
            .Field("parent", &AudioMixerGroup::parent)
            .Field("volume", &AudioMixerGroup::volume);
    }
};

}  // namespace engine
