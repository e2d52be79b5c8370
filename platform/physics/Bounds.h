/*
 * Stores a box as centre and half size, so overlap and containment become per-axis distance tests,
 * while min and max are worked out on demand.
 */
#pragma once
#include "platform/core/Math.h"

namespace engine {

// Axis-aligned box in world space, as centre and half size.
struct Bounds {
    Vector3 center{0.f};
    Vector3 extents{0.f};

    Bounds() = default;
    Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& lo, const Vector3& hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool Contains(const Vector3& p) const {
        Vector3 d = glm::abs(p - center);
        return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
    }
    // Boxes that only touch count as intersecting, since the comparison is <=.
    bool Intersects(const Bounds& o) const {
        Vector3 d = glm::abs(o.center - center);
        Vector3 e = extents + o.extents;
        return d.x <= e.x && d.y <= e.y && d.z <= e.z;
    }
    // Both corners are computed before SetMinMax writes. A box from -1 to 1 on x given p.x = 3
    // becomes centre 1, extent 2.
    void Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }
    Vector3 ClosestPoint(const Vector3& p) const { return glm::clamp(p, min(), max()); }
};

}  // namespace engine
