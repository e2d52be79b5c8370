#pragma once
#include <span>

#include "platform/physics/ContactPoint.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;
class PhysicsWorld;

// A contact handed to OnCollisionEnter / Stay / Exit, describing the other side. Valid only for
// the duration of the call.
struct Collision {
    Collider* collider() const { return _collider; }
    Rigidbody* rigidbody() const { return _rigidbody; }
    GameObject* gameObject() const;
    // The other side's rigid body transform when it has one, else its collider's.
    Transform* transform() const;

    int contactCount() const { return _contactCount; }
    std::span<const ContactPoint> contacts() const {
        return {_contacts, static_cast<size_t>(_contactCount)};
    }
    // The i-th contact; an out-of-range index gets an empty point rather than a crash.
    const ContactPoint& GetContact(int i) const;
    // Velocity of the other side relative to this one, taken before the step that made contact.
    Vector3 relativeVelocity() const { return _relativeVelocity; }
    // Total impulse the solver applied to resolve the contact in the last step.
    Vector3 impulse() const { return _impulse; }

private:
    friend class PhysicsWorld;
    Collider* _collider = nullptr;
    Rigidbody* _rigidbody = nullptr;
    const ContactPoint* _contacts = nullptr;
    int _contactCount = 0;
    Vector3 _relativeVelocity{0.f};
    Vector3 _impulse{0.f};
};

}  // namespace engine
