#pragma once

namespace engine {

// If / IfNot test a bool or trigger; the others compare an int or float with the threshold.
enum class AnimatorConditionMode {
    If = 1,
    IfNot = 2,
    Greater = 3,
    Less = 4,
    Equals = 6,
    NotEqual = 7
};

}  // namespace engine
