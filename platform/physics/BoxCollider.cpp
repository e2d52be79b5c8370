/*
 * Turns the size field and the transform's scale into a Bullet box, a nearest point and a volume.
 * These three go through HalfSize, so they agree on the same clamped half extents. SetSize checks,
 * stores, then marks the shape dirty.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/FieldChecks.h"

namespace engine {

namespace {
Vector3 HalfSize(const Vector3& size, const Vector3& scale) {
    // The absolute value lets a mirrored scale work; size (2, 0, 1) with scale (1, 1, -3) ends up
    // as (1, 0.0001, 1.5).
    Vector3 h = glm::abs(size * scale) * 0.5f;
    // Tested before the floor below, because a NaN would pass through glm::max.
    if (!IsFinite(h)) return Vector3(0.5f);
    return glm::max(h, Vector3(1e-4f));
}
}  // namespace

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::_center)
        .Field("size", &BoxCollider::_size, physics_checks::NotNegativeSize);
}

void BoxCollider::SetSize(const Vector3& s) {
    if (!physics_checks::Accept(physics_checks::NotNegativeSize, s, this, "BoxCollider", "size"))
        return;
    if (s == _size) return;
    _size = s;
    MarkShapeDirty();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
    Vector3 h = HalfSize(_size, scale);
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    // The default margin would round thin boxes; keep it well inside the smallest side.
    box->setMargin(std::min(0.04f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
    return box;
}

Vector3 BoxCollider::ClosestPointLocal(const Vector3& p, const Vector3& scale) const {
    Vector3 h = HalfSize(_size, scale);
    return glm::clamp(p, -h, h);
}

float BoxCollider::Volume(const Vector3& scale) const {
    Vector3 h = HalfSize(_size, scale);
    return 8.f * h.x * h.y * h.z;
}

}  // namespace engine
