#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Material;
class Light;
template <class T>
class TypeBuilder;

// The scene-wide look: the default sky, ambient light and distance fog. A scene sets it by
// carrying this component (applied when it is enabled); code reads and writes the statics.
class RenderSettings : public Component {
public:
    static void Reflect(TypeBuilder<RenderSettings>& t);
    bool IsBehaviour() const override { return false; }

    // Editor fields of the scene's settings object.
    Ref<Material> skyboxMaterial;
    Color ambientLightColor{0.42f, 0.46f, 0.55f, 1.f};
    bool fogEnabled = true;
    Color fogColorValue{0.75f, 0.85f, 1.f, 1.f};
    bool fogFromSky = true;
    float fogStart = 60.f;
    float fogEnd = 220.f;
    void OnEnable() override;

    // The running values.
    static Material* skybox();
    static void SetSkybox(Material* m);
    static Color ambientLight();
    static void SetAmbientLight(const Color& c);
    static bool fog();
    static void SetFog(bool on);
    // The set fog colour; with fogUsesSky the renderer fades into the camera sky's horizon instead.
    static Color fogColor();
    static void SetFogColor(const Color& c);
    static bool fogUsesSky();
    static void SetFogUsesSky(bool on);
    static float fogStartDistance();
    static float fogEndDistance();
    static void SetFogDistances(float start, float end);
    // The light that lights the scene: the first enabled directional light.
    static Light* sun();
};

}  // namespace engine
