#pragma once
#include <string>

#include "platform/anim/SkeletonMotion.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// One named animation of a skeleton: how long a pass lasts and how the sprite moves meanwhile.
struct SkeletonAnimationData {
    std::string name;
    float duration = 1.f;
    SkeletonMotion motion = SkeletonMotion::None;
    float amplitude = 1.f;

    static void Reflect(TypeBuilder<SkeletonAnimationData>& t) {
        t.Field("name", &SkeletonAnimationData::name)
            .Field("duration", &SkeletonAnimationData::duration)
            .Field("motion", &SkeletonAnimationData::motion)
            .Field("amplitude", &SkeletonAnimationData::amplitude);
    }
};

}  // namespace engine
