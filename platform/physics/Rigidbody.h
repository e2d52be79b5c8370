#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

class btRigidBody;
class btCollisionShape;

namespace engine {

class Collider;
class PhysicsWorld;
struct PhysicsHandle;
template <class T>
class TypeBuilder;

// A body moved by the physics world. Dynamic bodies write their pose back to the transform after
// each step; kinematic ones follow their transform, or MovePosition / MoveRotation, and push what
// they meet with the velocity of that motion. Angular values are radians.
class Rigidbody : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;
    bool IsBehaviour() const override { return false; }
    static void Reflect(TypeBuilder<Rigidbody>& t);

    float mass() const { return _mass; }
    void SetMass(float m);
    float drag() const { return _drag; }
    void SetDrag(float d);
    float angularDrag() const { return _angularDrag; }
    void SetAngularDrag(float d);
    bool useGravity() const { return _useGravity; }
    void SetUseGravity(bool g);
    bool isKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool k);
    RigidbodyConstraints constraints() const { return _constraints; }
    void SetConstraints(RigidbodyConstraints c);
    float maxAngularVelocity() const { return _maxAngularVelocity; }
    void SetMaxAngularVelocity(float w);

    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // Body-local; computed from the colliders until set.
    Vector3 centerOfMass() const { return _centerOfMass; }
    void SetCenterOfMass(const Vector3& c);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;

    // The body's pose; setting it teleports the body and its transform at once.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& r);
    // The pose the body reaches at the next step. A kinematic body sweeps there and carries what
    // rests on it; a dynamic one is placed there.
    void MovePosition(const Vector3& p);
    void MoveRotation(const Quaternion& r);
    // The rotation MoveRotation will give the body at the next step, or its rotation when no
    // move is pending; lets per-frame turns add up over frames that have no step.
    Quaternion pendingRotation() const { return _hasMoveTarget ? _moveRotation : rotation(); }

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

    // The colliders that make up the body, in shape order.
    const std::vector<Collider*>& colliders() const { return _colliders; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;

    float _mass = 1.f;
    float _drag = 0.f;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    RigidbodyConstraints _constraints = RigidbodyConstraints::None;
    float _maxAngularVelocity = 7.f;
    Vector3 _centerOfMass{0.f};
    bool _customCenterOfMass = false;

    // Run time, owned by the physics world.
    std::unique_ptr<btRigidBody> _body;
    std::unique_ptr<btCollisionShape> _compound;  // when the colliders need one
    std::unique_ptr<btCollisionShape> _empty;     // stand-in for a body without colliders
    std::unique_ptr<PhysicsHandle> _handle;
    std::vector<Collider*> _colliders;
    int _worldIndex = -1;
    uint32_t _seenVersion = 0;
    bool _hasMoveTarget = false;
    Vector3 _movePosition{0.f};
    Quaternion _moveRotation{1, 0, 0, 0};
    Vector3 _stepStartVelocity{0.f};
};

}  // namespace engine
