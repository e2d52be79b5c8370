#pragma once
#include "platform/core/Math.h"

namespace engine {

class Collider;

// One point of a contact, seen from the receiving side: the normal points from the other
// collider toward this one; a negative separation is a penetration.
struct ContactPoint {
    Vector3 point{0.f};
    Vector3 normal{0.f};
    float separation = 0.f;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

}  // namespace engine
