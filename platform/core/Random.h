#pragma once
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

// Seedable uniform random numbers shared by the game.
struct Random {
    static void InitState(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);  // min when the range is empty
    static float Range(float minInclusive, float maxInclusive);
    static float value();  // [0, 1]
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotation();
};

}  // namespace engine
