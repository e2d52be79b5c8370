#include "framework/util/QuaternionUltilities.h"

#include "platform/core/Time.h"

using engine::Quaternion;

Quaternion QuaternionUltilities::SmoothDamp(const Quaternion& rot, Quaternion target,
                                            Quaternion& deriv, float time) {
    float dt = engine::Time::deltaTime();
    if (dt < engine::Mathf::Epsilon) return rot;
    if (glm::dot(rot, target) <= 0.f) target = -target;
    using engine::Mathf::SmoothDamp;
    glm::vec4 r(SmoothDamp(rot.x, target.x, deriv.x, time, dt),
                SmoothDamp(rot.y, target.y, deriv.y, time, dt),
                SmoothDamp(rot.z, target.z, deriv.z, time, dt),
                SmoothDamp(rot.w, target.w, deriv.w, time, dt));
    float len = glm::length(r);
    // A zero-length sum has no direction: keep the current rotation rather than a NaN one.
    if (!(len > 1e-5f)) return rot;
    r /= len;
    glm::vec4 d(deriv.x, deriv.y, deriv.z, deriv.w);
    d -= r * glm::dot(r, d);  // r is unit length
    deriv = Quaternion(d.w, d.x, d.y, d.z);
    return Quaternion(r.w, r.x, r.y, r.z);
}
