/*
 * Describes one test of a transition as authored data; AnimatorController::Compile turns the
 * parameter name into an index and refuses a mode that does not fit the parameter's type.
 */
#pragma once
#include <string>

#include "platform/anim/AnimatorConditionMode.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.f;

    static void Reflect(TypeBuilder<AnimatorCondition>& t) {
        t.Field("parameter", &AnimatorCondition::parameter)
            .Field("mode", &AnimatorCondition::mode)
            .Field("threshold", &AnimatorCondition::threshold);
    }
};

}  // namespace engine
