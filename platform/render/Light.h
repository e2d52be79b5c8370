#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

enum class LightType { Directional };
enum class LightShadows { None, Hard, Soft };

// The sun: a directional light shining along its object's +Z. The first enabled one lights
// the scene and casts the shadows.
class Light : public Component {
public:
    static void Reflect(TypeBuilder<Light>& t);
    bool IsBehaviour() const override { return false; }

    LightType type = LightType::Directional;
    Color color{1.f, 0.96f, 0.9f, 1.f};
    float intensity = 0.85f;
    LightShadows shadows = LightShadows::Soft;
    float shadowStrength = 0.6f;  // 1: shadowed areas get ambient light only
    float shadowDistance = 40.f;  // shadows are drawn this far from the camera

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
