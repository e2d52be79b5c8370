#pragma once
#include "platform/core/Math.h"

struct QuaternionUltilities {
    // Critically damped step from rot toward target, component-wise on the shorter arc; deriv is
    // the kept velocity. Returns rot when the step cannot give a rotation (no time, or a zero sum).
    static engine::Quaternion SmoothDamp(const engine::Quaternion& rot, engine::Quaternion target,
                                         engine::Quaternion& deriv, float time);
};
