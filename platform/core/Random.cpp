/*
 * Draws the game's random values from one shared generator. Its fixed starting seed makes runs
 * repeat until InitState reseeds it, and an added draw shifts the results after it.
 */
#include "platform/core/Random.h"

#include <random>

namespace engine {

namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g(12345);
    return g;
}
}  // namespace

void Random::InitState(uint64_t seed) {
    Gen().seed(seed);
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends, hence b - 1.
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(Gen());
}

float Random::Range(float a, float b) {
    if (b < a) std::swap(a, b);
    // 24 bits of randomness mapped onto [0, 1] with both ends reachable.
    float t = static_cast<float>(Gen()() >> 40) / static_cast<float>((1u << 24) - 1);
    return a + (b - a) * t;
}

float Random::value() {
    return Range(0.f, 1.f);
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 v{Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f)};
        float sq = glm::dot(v, v);
        // Dropping points outside the ball avoids favouring the cube's corners; very short vectors
        // would normalize poorly.
        if (sq > 1e-6f && sq <= 1.f) return v / std::sqrt(sq);
    }
}

Vector3 Random::insideUnitSphere() {
    // Volume grows with the cube of the radius, so the cube root spreads points evenly.
    return onUnitSphere() * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    float a = Range(0.f, 2.f * Mathf::PI);
    // Area grows with the square, hence the square root.
    float r = std::sqrt(value());
    return {std::cos(a) * r, std::sin(a) * r};
}

Quaternion Random::rotation() {
    return Quat::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

}  // namespace engine
