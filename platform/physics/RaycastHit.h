#pragma once
#include "platform/core/Math.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// What a ray or sphere cast met.
struct RaycastHit {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;

    Rigidbody* rigidbody() const;
    // The rigid body's transform when there is one, else the collider's.
    Transform* transform() const;
};

}  // namespace engine
