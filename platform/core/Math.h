/*
 * Defines the math vocabulary of the engine: glm type aliases, axis constants, scalar helpers, and
 * vector and quaternion functions. Small helpers are inline and build on each other: Repeat
 * carries the angle functions, and Clamp01 limits the interpolation factor wherever the name does
 * not say Unclamped. Public angles are in degrees. Vector helpers return a defined value for
 * zero-length input, so callers need not test for it first.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// World space is left-handed as on the engines the game was written for: +X right, +Y up,
// +Z forward. Rotations compose as in glm; Euler angles are degrees applied Z, then X, then Y.
using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;
using Color = glm::vec4;

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
}  // namespace Vec3

namespace Mathf {
inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.f;
inline constexpr float Rad2Deg = 180.f / PI;
// The smallest normal float, not the rounding step near 1: 1 + Epsilon is still 1. Use
// Approximately to compare computed values.
inline constexpr float Epsilon = 1.17549435e-38f;
inline constexpr float Infinity = INFINITY;

// Defined for min > max too: the result is then max when value exceeds it, else min.
inline float Clamp(float v, float min, float max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
inline int Clamp(int v, int min, int max) {
    if (v < min) return min;
    if (v > max) return max;
    return v;
}
inline float Clamp01(float v) {
    return Clamp(v, 0.f, 1.f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float InverseLerp(float a, float b, float v) {
    // Also works for a falling range: a = 10, b = 0, v = 2.5 gives 0.75. Equal ends give 0 instead
    // of a division by zero.
    return a != b ? Clamp01((v - a) / (b - a)) : 0.f;
}
// Zero counts as positive, so the result is never 0.
inline float Sign(float f) {
    return f >= 0.f ? 1.f : -1.f;
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    // Returns target itself, so callers may test for arrival with ==. A negative maxDelta fails
    // this test and moves cur away from the target.
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + Sign(target - cur) * maxDelta;
}
inline float Repeat(float t, float length) {
    // floor makes negative input wrap upward: Repeat(-30, 360) is 330. The clamp catches rounding
    // that lands just outside the range; length must not be 0.
    return Clamp(t - std::floor(t / length) * length, 0.f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.f);
    // Folds a double-length cycle in half: t = 5 with length 3 gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}
inline float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.f);
    // Leaves the shortest signed turn, in (-180, 180]: 350 to 10 gives 20, 10 to 350 gives 340 -
    // 360 = -20.
    if (d > 180.f) d -= 360.f;
    return d;
}
// The result may leave 0..360: halfway from 350 to 10 is 360.
inline float LerpAngle(float a, float b, float t) {
    return a + DeltaAngle(a, b) * Clamp01(t);
}
inline bool Approximately(float a, float b) {
    // The tolerance is one millionth of the larger magnitude, so 1000 and 1000.0005 match. The
    // Epsilon term lets 0 equal 0, but 1e-7 still differs from 0.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8);
}
inline int RoundToInt(float f) {
    // In the default rounding mode halves go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both
    // give 2.
    return static_cast<int>(std::nearbyint(f));
}
inline int FloorToInt(float f) {
    return static_cast<int>(std::floor(f));
}
inline int CeilToInt(float f) {
    return static_cast<int>(std::ceil(f));
}

// Critically damped spring toward target; velocity is the kept state.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float deltaTime) {
    // An infinite maxSpeed makes the distance limit infinite, so the clamp has no effect.
    return SmoothDamp(current, target, velocity, smoothTime, Infinity, deltaTime);
}
// Takes the short way round; velocity is in degrees per second.
float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                      float maxSpeed, float deltaTime);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                   float smoothTime, float maxSpeed, float deltaTime);
}  // namespace Mathf

// Vector helpers with the engine's conventions.
inline float Magnitude(const Vector3& v) {
    return glm::length(v);
}
inline float SqrMagnitude(const Vector3& v) {
    return glm::dot(v, v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
// Zero for vectors of length 1e-5 or less.
inline Vector3 Normalized(const Vector3& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector3(0.f);
}
inline Vector2 Normalized(const Vector2& v) {
    float m = glm::length(v);
    return m > 1e-5f ? v / m : Vector2(0.f);
}
inline Vector3 ClampMagnitude(const Vector3& v, float maxLen) {
    float sq = glm::dot(v, v);
    // Comparing squares avoids the root for short vectors. A zero vector cannot pass the test, so
    // the division is by a positive length.
    if (sq > maxLen * maxLen) return v / std::sqrt(sq) * maxLen;
    return v;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}
inline Vector3 MoveTowards(const Vector3& cur, const Vector3& target, float maxDelta) {
    Vector3 d = target - cur;
    float m = glm::length(d);
    // The m == 0 test matters for a negative maxDelta, where d / m would otherwise be 0 / 0.
    if (m <= maxDelta || m == 0.f) return target;
    return cur + d / m * maxDelta;
}
inline Vector3 ProjectOnPlane(const Vector3& v, const Vector3& n) {
    float sq = glm::dot(n, n);
    if (sq < Mathf::Epsilon) return v;
    // Dividing by sq means n need not have unit length: v = (1, 2, 0) with n = (0, 2, 0) gives (1,
    // 0, 0).
    return v - n * glm::dot(v, n) / sq;
}
// Unsigned angle in degrees.
float Angle(const Vector3& from, const Vector3& to);
// The sign follows the side of axis on which the cross product of from and to falls.
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);

namespace Quat {
// Components are given in the order w, x, y, z.
inline const Quaternion identity{1, 0, 0, 0};
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
// Degrees in [0, 360), inverse of Euler.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Rotation that maps +Z to forward with +Y toward up; identity for a zero forward.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Blends the components and renormalizes. It has the same end rotations as Slerp, but the turning
// speed varies along the way.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Stops at to instead of passing it: with 90 degrees left and maxDegrees 30, it covers a third of
// the arc.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
inline Quaternion Inverse(const Quaternion& q) {
    return glm::inverse(q);
}
}  // namespace Quat

}  // namespace engine
