#pragma once
#include <string>

#include "platform/core/TypeRegistry.h"

namespace engine {

// A mixer value that code sets by name: the level (dB) of one group.
struct AudioMixerParameter {
    std::string name;
    std::string group;

    int _groupIndex = -1;

    static void Reflect(TypeBuilder<AudioMixerParameter>& t) {
        t.Field("name", &AudioMixerParameter::name).Field("group", &AudioMixerParameter::group);
    }
};

}  // namespace engine
