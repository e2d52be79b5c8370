#pragma once
#include <cstdint>

namespace engine {

// Frame and physics-step time of the running engine.
struct Time {
    static float deltaTime();  // fixedDeltaTime inside a fixed step
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();  // scaled game time of this frame
    static float unscaledTime();
    static float fixedTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float s);
    static int64_t frameCount();
    static bool inFixedTimeStep();
    static constexpr float MAXIMUM_DELTA_TIME = 1.f / 3.f;
    static constexpr float FIXED_DELTA_TIME = 0.02f;
};

}  // namespace engine
