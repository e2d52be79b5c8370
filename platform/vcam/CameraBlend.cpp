/*
 * Maps elapsed blend share to the incoming camera's weight, one polynomial per style.
 */
#include "platform/vcam/CameraBlend.h"

#include "platform/core/Math.h"
#include "platform/core/TypeRegistry.h"

namespace engine {

void CameraBlend::Reflect(TypeBuilder<CameraBlend>& t) {
    t.Field("style", &CameraBlend::style).Field("time", &CameraBlend::time);
}

float CameraBlend::Weight(float progress) const {
    float t = Mathf::Clamp01(progress);
    float u = 1.f - t;
    switch (style) {
        case Style::Cut:
            return 1.f;
        case Style::EaseInOut:
            // Smoothstep, flat at both ends: 0.25 gives 0.0625 * 2.5 = 0.156.
            return t * t * (3.f - 2.f * t);
        case Style::EaseIn:
            return t * t;
        case Style::EaseOut:
            // EaseIn mirrored: 0.25 gives 1 - 0.5625 = 0.4375.
            return 1.f - u * u;
        case Style::HardIn:
            return t * t * t;
        case Style::HardOut:
            return 1.f - u * u * u;
        case Style::Linear:
            return t;
    }
    // Reached only when style holds no listed enumerator.
    return t;
}

}  // namespace engine
