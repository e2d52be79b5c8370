#pragma once
#include <string>

#include "platform/core/TypeRegistry.h"

namespace engine {

// At `time` (seconds into the clip), calls functionName on every component of the animator's
// object that registered a method of that name.
struct AnimationEvent {
    float time = 0.f;
    std::string functionName;

    static void Reflect(TypeBuilder<AnimationEvent>& t) {
        t.Field("time", &AnimationEvent::time).Field("functionName", &AnimationEvent::functionName);
    }
};

}  // namespace engine
