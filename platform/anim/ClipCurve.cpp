/*
 * Samples a curve by finding the two keys around a time and blending them as the interpolation
 * asks; the search relies on the keys being in time order.
 */
#include "platform/anim/ClipCurve.h"

#include <algorithm>

namespace engine {

namespace {
// Catmull-Rom slope at key i, flat at the ends so a curve never overshoots its first or last key.
float Slope(const std::vector<Vector2>& k, size_t i) {
    if (i == 0 || i + 1 >= k.size()) return 0.f;
    float dt = k[i + 1].x - k[i - 1].x;
    return dt > 0.f ? (k[i + 1].y - k[i - 1].y) / dt : 0.f;
}
}  // namespace

float ClipCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.f;
    if (time <= keys.front().x) return keys.front().y;
    if (time >= keys.back().x) return keys.back().y;
    // Finds the first key later than time, so where inner keys share a time the last of them is
    // the left end: with (0,0), (1,5), (1,9), (2,9), time 1 gives 9.
    auto it = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Vector2& k) { return t < k.x; });
    size_t i = static_cast<size_t>(it - keys.begin());  // keys[i-1].x <= time < keys[i].x
    const Vector2& a = keys[i - 1];
    const Vector2& b = keys[i];
    float span = b.x - a.x;
    if (span <= 0.f) return b.y;
    float u = (time - a.x) / span;
    switch (interpolation) {
        case CurveInterpolation::Constant:
            return a.y;
        case CurveInterpolation::Smooth: {
            // Slopes are per unit of time, while the blend needs them per span. For keys (0,0),
            // (1,2), (3,4) at time 2, u is 0.5, m0 is 4/3 * 2, m1 is 0, and the result is about
            // 3.33 where Linear gives 3.
            float m0 = Slope(keys, i - 1) * span, m1 = Slope(keys, i) * span;
            float u2 = u * u, u3 = u2 * u;
            return (2 * u3 - 3 * u2 + 1) * a.y + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * b.y +
                   (u3 - u2) * m1;
        }
        case CurveInterpolation::Linear:
        default:
            return a.y + (b.y - a.y) * u;
    }
}

}  // namespace engine
