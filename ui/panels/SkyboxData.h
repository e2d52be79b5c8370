#pragma once
#include "platform/core/TypeRegistry.h"

// What the player holds of one skybox. Price is copied from the skybox database when the record
// is made and kept as stored afterwards.
class SkyboxData {
public:
    static void Reflect(engine::TypeBuilder<SkyboxData>& t);

    int Price = 0;
    bool IsPurchased = false;
    bool IsUnlock = false;
};
