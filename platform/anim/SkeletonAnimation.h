#pragma once
#include "platform/anim/SkeletonRenderer.h"

namespace engine {

// A skeleton in the world: drawn where the main camera sees its object, its data size in world
// units.
class SkeletonAnimation : public SkeletonRenderer {
public:
    bool ScreenRect(Vector2& centre, Vector2& size) const override;
};

}  // namespace engine
