/*
 * Resolves the objects behind a contact or a ray hit, with null where there is no collider or
 * body.
 */
#include "platform/physics/Collision.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// Names the collider's own object, which for a child collider differs from the body's object that
// transform() prefers.
GameObject* Collision::gameObject() const {
    return _collider ? _collider->gameObject() : nullptr;
}

Transform* Collision::transform() const {
    if (_rigidbody) return _rigidbody->transform();
    return _collider ? _collider->transform() : nullptr;
}

const ContactPoint& Collision::GetContact(int i) const {
    // Static, so the returned reference stays valid after the call.
    static const ContactPoint none;
    if (i < 0 || i >= _contactCount) return none;
    return _contacts[i];
}

Rigidbody* RaycastHit::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
    if (Rigidbody* rb = rigidbody()) return rb->transform();
    return collider ? collider->transform() : nullptr;
}

}  // namespace engine
