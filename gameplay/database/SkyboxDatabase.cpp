/*
 * Finds sky records by index, by material or at random; the pointers reach into the list and hold
 * only while it is unchanged.
 */
#include "gameplay/database/SkyboxDatabase.h"

#include "platform/core/Random.h"

namespace Velmaro::Scripts::GameEntities::Database {

const SkyboxProperty* SkyboxDatabase::GetSkybox(int index) const {
    if (index < 0 || skyboxes.empty()) return nullptr;
    // With four skies, index 5 gives sky 1.
    return &skyboxes[static_cast<size_t>(index % Size())];
}

int SkyboxDatabase::GetIndexOf(const engine::Material* skybox) const {
    for (int i = 0; i < Size(); ++i)
        if (skyboxes[static_cast<size_t>(i)].Skybox.get() == skybox) return i;
    // An empty list also ends here, and GetSkybox(0) then gives null.
    return 0;
}

const SkyboxProperty* SkyboxDatabase::GetRandomSkybox() const {
    if (skyboxes.empty()) return nullptr;
    return &skyboxes[static_cast<size_t>(engine::Random::Range(0, Size()))];
}

}  // namespace Velmaro::Scripts::GameEntities::Database
