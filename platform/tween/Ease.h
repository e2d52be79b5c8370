#pragma once

namespace engine {

// Easing curves. Each runs from exactly 0 at t = 0 to exactly 1 at t = 1.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

constexpr Ease DEFAULT_EASE = Ease::OutQuad;

// The eased share of the way at t in [0, 1] (t outside is clamped).
float EvaluateEase(Ease e, float t);

}  // namespace engine
