/*
 * Implements the spring smoothing, vector angles and quaternion helpers that are too long for the
 * header. Both SmoothDamp forms share the Spring coefficients and keep their state in the caller's
 * velocity, so the same variable must be passed on each step. The angle functions work in degrees
 * outside and radians inside. Degenerate directions and axes give a zero angle or the identity
 * rotation instead of NaN.
 */
#include "platform/core/Math.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

namespace {
// Smoothing time below this makes the spring explode; engines clamp it the same way.
constexpr float MIN_SMOOTH_TIME = 0.0001f;

// The spring's stiffness and its decay over one step, shared by the scalar and vector forms.
struct Spring {
    float omega, exp;
    // Takes smoothTime by reference so that the caller goes on with the raised value when it
    // computes its distance limit.
    Spring(float& smoothTime, float deltaTime) {
        smoothTime = std::max(MIN_SMOOTH_TIME, smoothTime);
        omega = 2.f / smoothTime;
        float x = omega * deltaTime;
        // Approximates e^-x without calling exp: x = 0.1 gives about 0.905. For x >= 0 the result
        // stays within (0, 1], so a long step still decays.
        exp = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    }
};
}  // namespace

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                        float maxSpeed, float deltaTime) {
    const auto [omega, exp] = Spring(smoothTime, deltaTime);
    float change = current - target;
    float originalTo = target;
    // Caps the distance the spring sees, which caps its speed. With maxSpeed 10 and smoothTime 0.3
    // the limit is 3, so going from 0 to 10 the spring aims at 3 for this step.
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.f) == (output > originalTo)) {
        output = originalTo;
        // Output equals originalTo by now, so the velocity becomes zero; the deltaTime test avoids
        // 0 / 0.
        velocity = deltaTime > 0.f ? (output - originalTo) / deltaTime : 0.f;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                             float maxSpeed, float deltaTime) {
    // Moves the target to the nearest equivalent angle: from 350 to 10 it becomes 370. The result
    // is therefore not wrapped to 0..360.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vector3 Mathf::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                          float smoothTime, float maxSpeed, float deltaTime) {
    const auto [omega, exp] = Spring(smoothTime, deltaTime);
    Vector3 change = current - target;
    Vector3 originalTo = target;
    change = ClampMagnitude(change, maxSpeed * smoothTime);
    Vector3 tgt = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    Vector3 output = tgt + (change + temp) * exp;
    // A positive dot product means that output lies beyond the target, seen from current.
    if (glm::dot(originalTo - current, output - originalTo) > 0.f) {
        output = originalTo;
        velocity = deltaTime > 0.f ? (output - originalTo) / deltaTime : Vector3(0.f);
    }
    return output;
}

float Angle(const Vector3& from, const Vector3& to) {
    float denom = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denom < 1e-15f) return 0.f;
    // Rounding can push the cosine slightly past 1 or -1, where acos returns NaN.
    float d = Mathf::Clamp(glm::dot(from, to) / denom, -1.f, 1.f);
    return std::acos(d) * Mathf::Rad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    float a = Angle(from, to);
    float s = glm::dot(axis, glm::cross(from, to));
    // Positive when the cross product points along axis: forward to right about up is 90, right to
    // forward is -90.
    return s < 0.f ? -a : a;
}

Quaternion Quat::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = Normalized(axis);
    if (n == Vector3(0.f)) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Quat::Euler(float x, float y, float z) {
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

Vector3 Quat::EulerAngles(const Quaternion& qIn) {
    Quaternion q = glm::normalize(qIn);
    // Rotation matrix of q = Ry * Rx * Rz; read the angles back.
    glm::mat3 m = glm::mat3_cast(q);
    // m[col][row]
    float sx = -m[2][1];
    sx = Mathf::Clamp(sx, -1.f, 1.f);
    float x = std::asin(sx);
    float y, z;
    // Within about 0.26 degrees of straight up or down, y and z turn about nearly the same axis
    // and only their combination can be read back.
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put everything in y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    auto wrap = [](float deg) {
        float r = std::fmod(deg, 360.f);
        if (r < 0.f) r += 360.f;
        // Makes a rounding error such as -0.00001 read as 0 instead of almost 360.
        if (r >= 360.f - 1e-4f) r = 0.f;
        return r;
    };
    return {wrap(x * Mathf::Rad2Deg), wrap(y * Mathf::Rad2Deg), wrap(z * Mathf::Rad2Deg)};
}

Quaternion Quat::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (f == Vector3(0.f)) return identity;
    Vector3 r = glm::cross(up, f);
    if (SqrMagnitude(r) < 1e-12f) {
        // Forward parallel to up: pick any perpendicular right.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Vec3::right : Vec3::forward, f);
        r = glm::cross(f, r);
    }
    r = Normalized(r);
    // The given up is only a hint; this one is exactly perpendicular to both f and r, as the
    // rotation matrix requires.
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Quat::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = Normalized(from), b = Normalized(to);
    if (a == Vector3(0.f) || b == Vector3(0.f)) return identity;
    float d = glm::dot(a, b);
    if (d > 0.999999f) return identity;
    // Opposite vectors have no unique rotation axis, and 1 + d would be near zero below. Any
    // perpendicular axis serves for the half turn; up replaces right when a lies along X.
    if (d < -0.999999f) {
        Vector3 axis = glm::cross(Vec3::right, a);
        if (SqrMagnitude(axis) < 1e-6f) axis = glm::cross(Vec3::up, a);
        return glm::angleAxis(Mathf::PI, Normalized(axis));
    }
    Vector3 c = glm::cross(a, b);
    // Normalizing (1 + d, cross) halves the angle without trigonometry: at 90 degrees d is 0 and w
    // becomes 0.707, the cosine of 45.
    return glm::normalize(Quaternion(1.f + d, c.x, c.y, c.z));
}

Quaternion Quat::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

Quaternion Quat::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign makes the blend take the shorter way.
    Quaternion bb = glm::dot(a, b) < 0.f ? -b : b;
    return glm::normalize(a * (1.f - t) + bb * t);
}

float Quat::Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.f);
    // Differences below about 0.16 degrees read as exactly 0, which RotateTowards relies on to
    // finish on its target and not divide by zero.
    return d > 1.f - 1e-6f ? 0.f : std::acos(d) * 2.f * Mathf::Rad2Deg;
}

Quaternion Quat::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.f) return to;
    return glm::slerp(from, to, std::min(1.f, maxDegrees / angle));
}

}  // namespace engine
