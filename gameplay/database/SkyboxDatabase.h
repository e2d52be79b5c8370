#pragma once
#include <vector>

#include "gameplay/database/SkyboxProperty.h"
#include "platform/data/DataAsset.h"

namespace Velmaro::Scripts::GameEntities::Database {

// The skies in shop order.
class SkyboxDatabase : public engine::DataAsset {
public:
    static void Reflect(engine::TypeBuilder<SkyboxDatabase>& t) {
        t.Field("skyboxes", &SkyboxDatabase::skyboxes);
    }

    std::vector<SkyboxProperty> skyboxes;

    int Size() const { return static_cast<int>(skyboxes.size()); }
    // Negative is none; past the end wraps. An empty list has none to give.
    const SkyboxProperty* GetSkybox(int index) const;
    // The first record showing that material; 0 when none does.
    int GetIndexOf(const engine::Material* skybox) const;
    // None on an empty list.
    const SkyboxProperty* GetRandomSkybox() const;
};

}  // namespace Velmaro::Scripts::GameEntities::Database
