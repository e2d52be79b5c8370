#pragma once
#include <string>
#include <vector>

#include "platform/anim/AnimatorCondition.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// From a state (or ANY_STATE) to another, when every condition holds and, with an exit time,
// when the state's normalized time passes exitTime (each loop when it is below 1).
struct AnimatorStateTransition {
    static constexpr const char* ANY_STATE = "AnyState";

    std::string from;
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1.f;
    bool canTransitionToSelf = false;  // only for ANY_STATE transitions
    std::vector<AnimatorCondition> conditions;

    static void Reflect(TypeBuilder<AnimatorStateTransition>& t) {
        t.Field("from", &AnimatorStateTransition::from)
            .Field("to", &AnimatorStateTransition::to)
            .Field("hasExitTime", &AnimatorStateTransition::hasExitTime)
            .Field("exitTime", &AnimatorStateTransition::exitTime)
            .Field("canTransitionToSelf", &AnimatorStateTransition::canTransitionToSelf)
            .Field("conditions", &AnimatorStateTransition::conditions);
    }
};

}  // namespace engine
