#pragma once
#include <string>
#include <vector>

#include "platform/anim/CurveInterpolation.h"
#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

// One animated value of a clip. path: the child under the animator's object ("" for the object
// itself, "a/b" deeper). property: "localPosition.x", "localEulerAngles.y", "localScale.z",
// "active", or "<ComponentType>.<name>" for a property registered in AnimatedPropertyRegistry.
// keys: [time, value] pairs in time order.
struct ClipCurve {
    std::string path;
    std::string property;
    std::vector<Vector2> keys;
    CurveInterpolation interpolation = CurveInterpolation::Linear;

    static void Reflect(TypeBuilder<ClipCurve>& t) {
        t.Field("path", &ClipCurve::path)
            .Field("property", &ClipCurve::property)
            .Field("keys", &ClipCurve::keys)
            .Field("interpolation", &ClipCurve::interpolation);
    }

    // Holds the first and last values outside the keys; 0 without keys. No allocation.
    float Evaluate(float time) const;
};

}  // namespace engine
