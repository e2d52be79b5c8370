/*
 * Exposes the three fields of a skybox record to the type registry by name.
 */
#include "ui/panels/SkyboxData.h"

void SkyboxData::Reflect(engine::TypeBuilder<SkyboxData>& t) {
    t.Field("Price", &SkyboxData::Price)
        .Field("IsPurchased", &SkyboxData::IsPurchased)
        .Field("IsUnlock", &SkyboxData::IsUnlock);
}
