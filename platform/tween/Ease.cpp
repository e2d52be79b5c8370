/*
 * Turns a share of time into a share of the way, with one formula or pair of formulas per curve.
 * EvaluateEase settles both ends first, so the formulas work strictly between 0 and 1; the bounce
 * cases share OutBounce, mirrored or halved. Apart from InOutSine, the in-out curves have a
 * formula per half, and the halves meet at 0.5. Back and Elastic curves leave the range 0 to 1 on
 * the way, so callers must cope with shares such as -0.1 or 1.25.
 */
#include "platform/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {

namespace {
constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158f;
// Larger than BACK because the in-out formula halves its result: with this factor the dip is again
// about 0.1 below 0.
constexpr float BACK_IN_OUT = BACK * 1.525f;

// Four parabolas that touch 1 where they join, each dip a quarter as deep as the one before (lows
// 0.75, 0.9375, 0.984375). For t = 0.5 the second applies: t becomes about -0.0455, and the result
// is 0.015625 + 0.75 = 0.765625.
float OutBounce(float t) {
    constexpr float N = 7.5625f, D = 2.75f;
    if (t < 1.f / D) return N * t * t;
    if (t < 2.f / D) {
        t -= 1.5f / D;
        return N * t * t + 0.75f;
    }
    if (t < 2.5f / D) {
        t -= 2.25f / D;
        return N * t * t + 0.9375f;
    }
    t -= 2.625f / D;
    return N * t * t + 0.984375f;
}
}  // namespace

float EvaluateEase(Ease e, float t) {
    // Exact end points whatever the curve's float arithmetic gives there.
    if (t <= 0.f) return 0.f;
    // Without these two returns InExpo would start at 2^-10, about 0.001, and OutExpo would stop
    // as far short of 1.
    if (t >= 1.f) return 1.f;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.f - std::cos(t * PI / 2.f);
        case Ease::OutSine:
            return std::sin(t * PI / 2.f);
        case Ease::InOutSine:
            return -(std::cos(PI * t) - 1.f) / 2.f;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.f - (1.f - t) * (1.f - t);
        case Ease::InOutQuad:
            // In the second half -2t + 2 falls from 1 to 0, which mirrors the first: t = 0.25
            // gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.f - std::pow(1.f - t, 3.f);
        case Ease::InOutCubic:
            // The factor is 2 to the power minus one, so that the first half ends at 0.5: 4 ×
            // 0.125 here, 8 × 0.0625 for Quart, 16 × 0.03125 for Quint.
            return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1.f - std::pow(1.f - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8.f * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 4.f) / 2.f;
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint:
            return 1.f - std::pow(1.f - t, 5.f);
        case Ease::InOutQuint:
            return t < 0.5f ? 16.f * t * t * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 5.f) / 2.f;
        case Ease::InExpo:
            return std::pow(2.f, 10.f * t - 10.f);
        case Ease::OutExpo:
            return 1.f - std::pow(2.f, -10.f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20.f * t - 10.f) / 2.f
                            : (2.f - std::pow(2.f, -20.f * t + 10.f)) / 2.f;
        case Ease::InCirc:
            // The root's argument stays positive because t is below 1 here.
            return 1.f - std::sqrt(1.f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.f - std::sqrt(1.f - 4.f * t * t)) / 2.f
                            : (std::sqrt(1.f - std::pow(-2.f * t + 2.f, 2.f)) + 1.f) / 2.f;
        case Ease::InBack:
            // Dips to about -0.1 near t = 0.42 before it climbs to 1.
            return (BACK + 1.f) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            float u = t - 1.f;
            return 1.f + (BACK + 1.f) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f
                       ? (std::pow(2.f * t, 2.f) * ((BACK_IN_OUT + 1.f) * 2.f * t - BACK_IN_OUT)) /
                             2.f
                       : (std::pow(2.f * t - 2.f, 2.f) *
                              ((BACK_IN_OUT + 1.f) * (t * 2.f - 2.f) + BACK_IN_OUT) +
                          2.f) /
                             2.f;
        case Ease::InElastic:
            // A sine with a period of 0.3 in t under a growing power of two: t = 0.9 gives -0.5 ×
            // 0.5 = -0.25.
            return -std::pow(2.f, 10.f * t - 10.f) *
                   std::sin((t * 10.f - 10.75f) * (2.f * PI / 3.f));
        case Ease::OutElastic:
            return std::pow(2.f, -10.f * t) * std::sin((t * 10.f - 0.75f) * (2.f * PI / 3.f)) + 1.f;
        case Ease::InOutElastic: {
            constexpr float C = 2.f * PI / 4.5f;
            // At t = 0.5 the sine is -1 and the power 1, so both branches give 0.5.
            return t < 0.5f
                       ? -(std::pow(2.f, 20.f * t - 10.f) * std::sin((20.f * t - 11.125f) * C)) /
                             2.f
                       : (std::pow(2.f, -20.f * t + 10.f) * std::sin((20.f * t - 11.125f) * C)) /
                                 2.f +
                             1.f;
        }
        case Ease::InBounce:
            // OutBounce turned around in time and value: t = 0.5 gives 1 - 0.765625 = 0.234375.
            return 1.f - OutBounce(1.f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.f - OutBounce(1.f - 2.f * t)) / 2.f
                            : (1.f + OutBounce(2.f * t - 1.f)) / 2.f;
    }
    // Reached only by a value that is no enumerator; it then runs linearly.
    return t;
}

}  // namespace engine
