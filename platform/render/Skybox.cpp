/*
 * Keeps the component in RenderWorld's skyboxes list while it is enabled, where SkyFor matches it
 * to the camera on its GameObject.
 */
#include "platform/render/Skybox.h"

#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderWorld.h"

namespace engine {

void Skybox::Reflect(TypeBuilder<Skybox>& t) {
    t.Field("material", &Skybox::material);
}

void Skybox::OnEnable() {
    RenderWorld::Add(RenderWorld::Get().skyboxes, this);
}
void Skybox::OnDisable() {
    if (RenderWorld* w = RenderWorld::Find()) RenderWorld::Remove(w->skyboxes, this);
}

}  // namespace engine
