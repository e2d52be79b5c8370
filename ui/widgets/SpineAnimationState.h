#pragma once
#include <string>

#include "platform/core/TypeRegistry.h"

// One animation of a skeleton as the editor lists it for SpineAnimation.
struct SpineAnimationState {
    std::string StateName;
    // Carried with the state; playing does not wait for it.
    float Delay = 0.f;
    bool Looping = false;

    static void Reflect(engine::TypeBuilder<SpineAnimationState>& t) {
        t.Field("StateName", &SpineAnimationState::StateName)
            .Field("Delay", &SpineAnimationState::Delay)
            .Field("Looping", &SpineAnimationState::Looping);
    }
};
