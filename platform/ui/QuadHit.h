#pragma once
#include "platform/core/Math.h"

namespace engine {

// Whether p lies in the convex quad q, in either winding: on the same side of every edge. A
// degenerate quad holds nothing.
inline bool InsideQuad(const Vector2 q[4], const Vector2& p) {
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector2& a = q[i];
        const Vector2& b = q[(i + 1) % 4];
        float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        if (cross > 0.f) ++pos;
        if (cross < 0.f) ++neg;
    }
    return (pos == 0) != (neg == 0);
}

}  // namespace engine
