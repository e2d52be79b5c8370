/*
 * Puts a transform back to a neutral pose; a null pointer is ignored.
 */
#pragma once
#include "platform/core/Transform.h"

struct TransformExtensions {
    // World origin, identity rotation, unit local scale.
    static void ResetTransform(engine::Transform* transform) {
        if (!transform) return;
        transform->SetPosition(engine::Vec3::zero);
        transform->SetRotation(engine::Quat::identity);
        // Scale is relative to the parent, so a scaled parent still affects the final size.
        transform->SetLocalScale(engine::Vec3::one);
    }
};
