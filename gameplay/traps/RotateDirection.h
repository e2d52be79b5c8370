#pragma once
#include "platform/core/Math.h"

namespace Velmaro::Scripts::GameEntities::Player {

// Picks one axis of an object's frame; values outside the three give no axis at all.
enum class RotateDirection : int { Right = 0, Up = 1, Forward = 2 };

// The unit axis x, y or z for the direction, zero for any other value.
inline engine::Vector3 AxisOf(RotateDirection d) {
    switch (d) {
        case RotateDirection::Right:
            return engine::Vec3::right;
        case RotateDirection::Up:
            return engine::Vec3::up;
        case RotateDirection::Forward:
            return engine::Vec3::forward;
    }
    return engine::Vec3::zero;
}

// Component index 0..2 of the axis, -1 for any other value.
inline int AxisIndexOf(RotateDirection d) {
    int i = static_cast<int>(d);
    return i >= 0 && i <= 2 ? i : -1;
}

}  // namespace Velmaro::Scripts::GameEntities::Player
