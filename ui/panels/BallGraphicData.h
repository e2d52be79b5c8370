#pragma once
#include "platform/core/TypeRegistry.h"

// What the player holds of one ball skin. Price is copied from the skin database when the record
// is made and kept as stored afterwards.
class BallGraphicData {
public:
    static void Reflect(engine::TypeBuilder<BallGraphicData>& t);

    int Price = 0;
    bool IsPurchased = false;
    bool IsUnlock = false;
};
