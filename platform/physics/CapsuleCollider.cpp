/*
 * Reduces radius, height, axis and scale to a radius and a half segment, from which the Bullet
 * shape, the nearest point and the volume are derived. Scaled does that reduction, so its limits
 * hold for all three. The setters refuse bad values, skip equal ones and otherwise store before
 * marking the shape dirty.
 */
#include "platform/physics/CapsuleCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/FieldChecks.h"

namespace engine {

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Field("center", &CapsuleCollider::_center)
        .Field("radius", &CapsuleCollider::_radius, physics_checks::NotNegative)
        .Field("height", &CapsuleCollider::_height, physics_checks::NotNegative)
        .Field("direction", &CapsuleCollider::_direction, physics_checks::Axis);
}

void CapsuleCollider::SetRadius(float r) {
    if (!physics_checks::Accept(physics_checks::NotNegative, r, this, "CapsuleCollider", "radius"))
        return;
    if (r == _radius) return;
    _radius = r;
    MarkShapeDirty();
}

void CapsuleCollider::SetHeight(float h) {
    if (!physics_checks::Accept(physics_checks::NotNegative, h, this, "CapsuleCollider", "height"))
        return;
    if (h == _height) return;
    _height = h;
    MarkShapeDirty();
}

void CapsuleCollider::SetDirection(int axis) {
    if (!physics_checks::Accept(physics_checks::Axis, axis, this, "CapsuleCollider", "direction"))
        return;
    if (axis == _direction) return;
    _direction = axis;
    MarkShapeDirty();
}

// Height follows the scale along the axis, radius the larger of the other two. Radius 0.5, height
// 2 and scale (1, 2, 1) on Y give r = 0.5 and halfSegment = 2 * 2 * 0.5 - 0.5 = 1.5.
void CapsuleCollider::Scaled(const Vector3& scale, float& r, float& halfSegment) const {
    int axis = _direction >= 0 && _direction <= 2 ? _direction : 1;
    Vector3 s = glm::abs(scale);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    r = std::max(std::fabs(_radius) * across, 1e-4f);
    // A height below the diameter leaves no segment, so the capsule becomes a sphere.
    halfSegment = std::max(std::fabs(_height) * along * 0.5f - r, 0.f);
    if (!std::isfinite(r) || !std::isfinite(halfSegment)) r = 0.5f, halfSegment = 0.5f;
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
    float r, hs;
    Scaled(scale, r, hs);
    switch (_direction) {
        case 0:
            // Bullet's height is the segment between the cap centres, not the full length.
            return std::make_unique<btCapsuleShapeX>(r, hs * 2.f);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(r, hs * 2.f);
        default:
            return std::make_unique<btCapsuleShape>(r, hs * 2.f);
    }
}

Vector3 CapsuleCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    float r, hs;
    Scaled(scale, r, hs);
    int axis = _direction >= 0 && _direction <= 2 ? _direction : 1;
    Vector3 onSegment(0.f);
    onSegment[axis] = Mathf::Clamp(p[axis], -hs, hs);
    Vector3 d = p - onSegment;
    float len = glm::length(d);
    // A point on the axis has len = 0 and returns here undivided, as r is at least 1e-4.
    return len <= r ? p : onSegment + d * (r / len);
}

float CapsuleCollider::Volume(const Vector3& scale) const {
    float r, hs;
    Scaled(scale, r, hs);
    // A cylinder plus the two caps, which together make one sphere.
    return Mathf::PI * r * r * (hs * 2.f + 4.f / 3.f * r);
}

}  // namespace engine
