#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/physics/Bounds.h"

class btCollisionShape;
class btCollisionObject;

namespace engine {

class PhysicMaterial;
class PhysicsWorld;
class Rigidbody;
struct PhysicsHandle;
template <class T>
class TypeBuilder;

// Base of the colliders. A collider under a rigid body (on its object or a child without a body
// of its own) is part of that body; otherwise it is static and follows its transform. Triggers
// never push, they only report overlaps.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    bool IsBehaviour() const override { return false; }
    static void Reflect(TypeBuilder<Collider>& t);

    bool isTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // None means the default material.
    PhysicMaterial* material() const;
    void SetMaterial(PhysicMaterial* m);
    Vector3 center() const { return _center; }
    void SetCenter(const Vector3& c);

    Rigidbody* attachedRigidbody() const;
    // World-space box around the collider; empty while it is not in the world.
    Bounds bounds() const;
    // The point of the collider nearest to position (position itself when inside).
    Vector3 ClosestPoint(const Vector3& position) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape in the collider's own frame (its centre at the origin), with the transform's
    // scale baked in. Never null.
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;
    // Nearest point of the shape to p, both in the collider's scaled frame.
    virtual Vector3 ClosestPointLocal(const Vector3& p, const Vector3& scale) const = 0;
    virtual float Volume(const Vector3& scale) const = 0;
    // A shape field changed: rebuilt before the next step or query.
    void MarkShapeDirty();
    // Whether the shape may go on a moving body (triangle meshes may not).
    virtual bool CanBeDynamic() const { return true; }
    bool IsRegistered() const { return _worldIndex >= 0; }

    Vector3 _center{0.f};

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    bool _isTrigger = false;
    Ref<PhysicMaterial> _material;

    // Run time, owned by the physics world.
    std::unique_ptr<btCollisionShape> _shape;
    std::unique_ptr<btCollisionObject> _object;  // when standalone: static or a trigger
    std::unique_ptr<PhysicsHandle> _handle;
    Ref<Rigidbody> _body;
    int _worldIndex = -1;  // slot in the world's collider list
    int _bodyIndex = -1;   // child index inside the body's shape
    // The frame in the body the body's shape was laid out with.
    Vector3 _poseInBody{0.f};
    Quaternion _rotationInBody{1, 0, 0, 0};
    uint32_t _seenVersion = 0;
    Vector3 _builtScale{1.f};
    bool _inWorld = false;
};

}  // namespace engine
