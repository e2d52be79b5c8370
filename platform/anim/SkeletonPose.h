#pragma once
#include "platform/core/Math.h"

namespace engine {

// Where the sprite is drawn relative to its rest: offset (in sprite sizes), turn, scale, alpha.
struct SkeletonPose {
    Vector2 offset{0.f};
    float rotation = 0.f;  // degrees, counter-clockwise
    float scale = 1.f;
    float alpha = 1.f;
};

}  // namespace engine
