#pragma once
#include "platform/anim/SkeletonRenderer.h"

namespace engine {

// A skeleton in the UI: its object's position is in screen pixels, as on a screen-space
// canvas, and its data size in pixels (times the object's scale).
class SkeletonGraphic : public SkeletonRenderer {
public:
    bool ScreenRect(Vector2& centre, Vector2& size) const override;
};

}  // namespace engine
