/*
 * Copies vectors, rotations and poses field by field between glm and Bullet, and tests them for
 * NaN and infinity.
 */
#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/core/Math.h"

namespace engine {

// Conversions between the engine's glm types and Bullet's.
inline btVector3 ToBt(const Vector3& v) {
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 ToVec(const btVector3& v) {
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const Quaternion& q) {
    return btQuaternion(q.x, q.y, q.z, q.w);
}
inline Quaternion ToQuat(const btQuaternion& q) {
    // glm's constructor takes w first while btQuaternion takes it last; passing them in the same
    // order would scramble the rotation.
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& r) {
    return btTransform(ToBt(r), ToBt(p));
}
inline bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool IsFinite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine
