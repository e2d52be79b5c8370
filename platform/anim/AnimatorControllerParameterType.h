/*
 * Lists the value kinds that decide which condition modes Compile accepts.
 */
#pragma once

namespace engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

}  // namespace engine
