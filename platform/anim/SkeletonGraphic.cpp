/*
 * Takes a UI skeleton's screen rectangle straight from its transform, with no camera involved, and
 * returns false only when there is no skeleton data.
 */
#include "platform/anim/SkeletonGraphic.h"

#include "platform/core/GameObject.h"

namespace engine {

bool SkeletonGraphic::ScreenRect(Vector2& centre, Vector2& size) const {
    SkeletonData* d = skeletonData.get();
    if (!d) return false;
    const Vector3 scale = transform()->lossyScale();
    centre = Vector2(transform()->position());
    size = Vector2(d->size.x * scale.x, d->size.y * scale.y);
    return true;
}

}  // namespace engine
