/*
 * The collision shape, closest point and volume all take their size from ScaledRadius, so they
 * agree on one ball for a given transform scale.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/FieldChecks.h"

namespace engine {

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::_center)
        .Field("radius", &SphereCollider::_radius, physics_checks::NotNegative);
}

void SphereCollider::SetRadius(float r) {
    if (!physics_checks::Accept(physics_checks::NotNegative, r, this, "SphereCollider", "radius"))
        return;
    if (r == _radius) return;
    _radius = r;
    MarkShapeDirty();
}

// The largest absolute axis wins: radius 0.5 at scale (1, -3, 2) gives 1.5. The floor keeps a ball
// scaled to zero from having no size, and a product that is not finite becomes 0.5.
float SphereCollider::ScaledRadius(const Vector3& scale) const {
    Vector3 s = glm::abs(scale);
    float r = std::fabs(_radius) * std::max(s.x, std::max(s.y, s.z));
    return std::isfinite(r) ? std::max(r, 1e-4f) : 0.5f;
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
    return std::make_unique<btSphereShape>(ScaledRadius(scale));
}

Vector3 SphereCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    float r = ScaledRadius(scale);
    float d = glm::length(p);
    // The radius is at least 1e-4, so a point at the centre (d = 0) returns here and r / d never
    // divides by zero.
    return d <= r ? p : p * (r / d);
}

float SphereCollider::Volume(const Vector3& scale) const {
    float r = ScaledRadius(scale);
    return 4.f / 3.f * Mathf::PI * r * r * r;
}

}  // namespace engine
