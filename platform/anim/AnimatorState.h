#pragma once
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// A state plays one clip (or nothing: then it lasts one second for exit times) at a speed.
struct AnimatorState {
    std::string name;
    Ref<AnimationClip> clip;
    float speed = 1.f;

    static void Reflect(TypeBuilder<AnimatorState>& t) {
        t.Field("name", &AnimatorState::name)
            .Field("clip", &AnimatorState::clip)
            .Field("speed", &AnimatorState::speed);
    }
};

}  // namespace engine
