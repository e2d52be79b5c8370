#pragma once
#include <cmath>
#include <functional>
#include <type_traits>

#include "platform/tween/TweenCore.h"

namespace engine {

// A tween of one value through a getter and a setter. A "to" tween takes its start from the
// getter when it first plays; a virtual tween has a fixed start and only a per-step setter.
template <class V>
class ValueTween : public TweenCore {
public:
    std::function<V()> getter;
    std::function<void(const V&)> setter;
    V startValue{};
    V endValue{};
    bool fixedStart = false;

protected:
    void Startup() override {
        if (!fixedStart && getter && !TargetGone()) startValue = getter();
    }
    void Render(float t) override {
        if (TargetGone() || !setter) return;
        float k = duration > 0.f ? t / duration : 1.f;
        float e = EvaluateEase(ease, k);
        if constexpr (std::is_integral_v<V>) {
            setter(static_cast<V>(std::lround(static_cast<double>(startValue) +
                                              static_cast<double>(endValue - startValue) * e)));
        } else {
            setter(startValue + (endValue - startValue) * e);
        }
    }
};

}  // namespace engine
