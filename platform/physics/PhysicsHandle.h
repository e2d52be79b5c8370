#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"

namespace engine {

// The collider or body a Bullet object stands for; null for the queries' own probes.
inline PhysicsHandle* HandleOf(const btCollisionObject* o) {
    return o ? static_cast<PhysicsHandle*>(o->getUserPointer()) : nullptr;
}

}  // namespace engine
