/*
 * Moves a scene's sky, ambient and fog values into the settings held by RenderWorld. OnEnable
 * copies the reflected fields there; the getters and setters work on that shared copy, not on the
 * fields, so a change made through a setter is not written back, and enabling another
 * RenderSettings overwrites it.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderWorld.h"

namespace engine {

// Some keys differ from their members, such as skybox for skyboxMaterial, so a member can be
// renamed as long as its key stays.
void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
    t.Field("skybox", &RenderSettings::skyboxMaterial)
        .Field("ambientLight", &RenderSettings::ambientLightColor)
        .Field("fog", &RenderSettings::fogEnabled)
        .Field("fogColor", &RenderSettings::fogColorValue)
        .Field("fogFromSky", &RenderSettings::fogFromSky)
        .Field("fogStart", &RenderSettings::fogStart)
        .Field("fogEnd", &RenderSettings::fogEnd);
}

void RenderSettings::OnEnable() {
    RenderWorld::Settings& s = RenderWorld::Get().settings;
    s.skybox = skyboxMaterial;
    s.ambient = ambientLightColor;
    s.fog = fogEnabled;
    s.fogColor = fogColorValue;
    s.fogFromSky = fogFromSky;
    // Through the setter, so a scene's distances meet the rule code's do.
    SetFogDistances(fogStart, fogEnd);
}

Material* RenderSettings::skybox() {
    return RenderWorld::Get().settings.skybox.get();
}
void RenderSettings::SetSkybox(Material* m) {
    RenderWorld::Get().settings.skybox = m;
}
Color RenderSettings::ambientLight() {
    return RenderWorld::Get().settings.ambient;
}
void RenderSettings::SetAmbientLight(const Color& c) {
    RenderWorld::Get().settings.ambient = c;
}
bool RenderSettings::fog() {
    return RenderWorld::Get().settings.fog;
}
void RenderSettings::SetFog(bool on) {
    RenderWorld::Get().settings.fog = on;
}
Color RenderSettings::fogColor() {
    return RenderWorld::Get().settings.fogColor;
}
void RenderSettings::SetFogColor(const Color& c) {
    RenderWorld::Get().settings.fogColor = c;
}
bool RenderSettings::fogUsesSky() {
    return RenderWorld::Get().settings.fogFromSky;
}
void RenderSettings::SetFogUsesSky(bool on) {
    RenderWorld::Get().settings.fogFromSky = on;
}
float RenderSettings::fogStartDistance() {
    return RenderWorld::Get().settings.fogStart;
}
float RenderSettings::fogEndDistance() {
    return RenderWorld::Get().settings.fogEnd;
}
void RenderSettings::SetFogDistances(float start, float end) {
    auto& s = RenderWorld::Get().settings;
    s.fogStart = start;
    // An end at or before the start is moved to one unit past it, so the fog range keeps a
    // positive length: (50, 20) is stored as 50 and 51.
    s.fogEnd = end > start ? end : start + 1.f;
}
Light* RenderSettings::sun() {
    // Asked of the render world on each call rather than kept among the settings.
    return RenderWorld::Get().Sun();
}

}  // namespace engine
