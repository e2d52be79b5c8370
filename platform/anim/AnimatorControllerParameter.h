/*
 * Declares one controller parameter as reflected data: a type, plus a separate default field for
 * each kind of value.
 */
#pragma once
#include <string>

#include "platform/anim/AnimatorControllerParameterType.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// A named value the controller's conditions read; each animator has its own copy.
struct AnimatorControllerParameter {
    // Conditions refer to the parameter by this name. FindParameter returns the first match, so a
    // later parameter with the same name is not reached.
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;

    static void Reflect(TypeBuilder<AnimatorControllerParameter>& t) {
        t.Field("name", &AnimatorControllerParameter::name)
            .Field("type", &AnimatorControllerParameter::type)
            .Field("defaultFloat", &AnimatorControllerParameter::defaultFloat)
            .Field("defaultInt", &AnimatorControllerParameter::defaultInt)
            .Field("defaultBool", &AnimatorControllerParameter::defaultBool);
    }
};

}  // namespace engine
