/*
 * Keeps a collider's common fields and links it to the physics world. Enabling registers it,
 * disabling removes it, and a changed trigger flag or centre asks for a rebuild only while it is
 * registered. bounds and ClosestPoint place the collider's local geometry in the world through
 * ColliderFrame.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/TypeRegistry.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicMaterial.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Field("isTrigger", &Collider::_isTrigger).Field("material", &Collider::_material);
}

PhysicMaterial* Collider::material() const {
    return _material.get();
}

void Collider::SetIsTrigger(bool trigger) {
    if (_isTrigger == trigger) return;
    _isTrigger = trigger;
    MarkShapeDirty();
}

void Collider::SetMaterial(PhysicMaterial* m) {
    _material = m;
    // Solid contacts read the material as they form; standalone objects carry a copy.
    if (_object) {
        const PhysicMaterial& pm = m ? *m : PhysicMaterial::Default();
        _object->setFriction(pm.dynamicFriction);
        _object->setRestitution(pm.bounciness);
    }
}

void Collider::SetCenter(const Vector3& c) {
    if (!IsFinite(c)) {
        Debug::LogWarning("Collider on '" + gameObject()->name() + "': centre must be finite");
        return;
    }
    if (c == _center) return;
    _center = c;
    MarkShapeDirty();
}

void Collider::MarkShapeDirty() {
    // A negative index means the collider has no slot in the world, so there is nothing to
    // rebuild.
    if (_worldIndex >= 0) PhysicsWorld::Get().RebuildCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    return _body.get();
}

void Collider::OnEnable() {
    PhysicsWorld::Get().AddCollider(this);
}

void Collider::OnDisable() {
    if (_worldIndex >= 0) PhysicsWorld::Get().RemoveCollider(this);
}

namespace {

// The collider's frame in the world: its transform moved to the (scaled) centre.
void ColliderFrame(const Collider& c, Vector3& origin, Quaternion& rot, Vector3& scale) {
    Transform* t = c.transform();
    scale = t->lossyScale();
    rot = t->rotation();
    // The centre is scaled first, then rotated: position (5, 0, 0), centre (1, 0, 0), scale 2 and
    // a quarter turn about Z give (5, 2, 0).
    origin = t->position() + rot * (c.center() * scale);
}

}  // namespace

Bounds Collider::bounds() const {
    Bounds b;
    if (!_shape) return b;
    Vector3 origin, scale;
    Quaternion rot;
    ColliderFrame(*this, origin, rot, scale);
    btVector3 lo, hi;
    // Only position and rotation are passed, because the shape already has the scale baked in.
    _shape->getAabb(ToBt(origin, rot), lo, hi);
    b.SetMinMax(ToVec(lo), ToVec(hi));
    return b;
}

Vector3 Collider::ClosestPoint(const Vector3& position) const {
    Vector3 origin, scale;
    Quaternion rot;
    ColliderFrame(*this, origin, rot, scale);
    // Scale is not undone here: ClosestPointLocal works in the scaled frame, so only the rotation
    // and offset are removed.
    Vector3 local = glm::inverse(rot) * (position - origin);
    return origin + rot * ClosestPointLocal(local, scale);
}

}  // namespace engine
