#pragma once
#include <cmath>

namespace engine {

// Frame-rate independent damping: the share of a gap closed in deltaTime when the whole gap
// would be 99% closed after dampTime seconds.
struct Damper {
    static constexpr float RESIDUAL_LOG = 4.60517019f;  // -ln(0.01)

    static float Damp(float gap, float dampTime, float deltaTime) {
        if (dampTime < 1e-4f) return gap;
        if (deltaTime <= 0.f) return 0.f;
        return gap * (1.f - std::exp(-RESIDUAL_LOG * deltaTime / dampTime));
    }
};

}  // namespace engine
