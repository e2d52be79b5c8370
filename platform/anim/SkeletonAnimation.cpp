#include "platform/anim/SkeletonAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

namespace engine {

bool SkeletonAnimation::ScreenRect(Vector2& centre, Vector2& size) const {
    Camera* cam = Camera::main();
    SkeletonData* d = skeletonData.get();
    if (!cam || !d) return false;
    const Vector3 p = transform()->position();
    const Vector3 scale = transform()->lossyScale();
    const Vector3 c = cam->WorldToScreenPoint(p);
    if (c.z <= 0.f) return false;  // behind the camera
    // The camera's up through the object gives pixels per world unit at that depth.
    const Vector3 up = cam->transform()->up();
    const Vector3 top = cam->WorldToScreenPoint(p + up);
    const float perUnit = glm::length(Vector2(top) - Vector2(c));
    centre = Vector2(c);
    size = Vector2(d->size.x * scale.x, d->size.y * scale.y) * perUnit;
    return true;
}

}  // namespace engine
