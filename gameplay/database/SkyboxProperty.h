#pragma once
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

namespace Velmaro::Scripts::GameEntities::Database {

// One sky of the shop: its material and its price in coins.
class SkyboxProperty {
public:
    static void Reflect(engine::TypeBuilder<SkyboxProperty>& t) {
        t.Field("Skybox", &SkyboxProperty::Skybox).Field("Price", &SkyboxProperty::Price);
    }

    engine::Ref<engine::Material> Skybox;
    int Price = 0;
};

}  // namespace Velmaro::Scripts::GameEntities::Database
