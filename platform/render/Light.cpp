/*
 * Puts a light into the render world's light list when it is enabled and takes it out again when
 * it is disabled.
 */
#include "platform/render/Light.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("type", &Light::type)
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("shadows", &Light::shadows)
        .Field("shadowStrength", &Light::shadowStrength)
        .Field("shadowDistance", &Light::shadowDistance);
}

void Light::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().lights, this);
}
void Light::OnDisable() {
    // Find() may give null, in which case there is no list to leave.
    if (RenderWorld* w = RenderWorld::Find()) RenderWorld::Remove(w->lights, this);
}

}  // namespace engine
