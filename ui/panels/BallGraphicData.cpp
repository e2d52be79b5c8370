/*
 * Registers a skin record's price and its purchased and unlocked flags by name.
 */
#include "ui/panels/BallGraphicData.h"

void BallGraphicData::Reflect(engine::TypeBuilder<BallGraphicData>& t) {
    t.Field("Price", &BallGraphicData::Price)
        .Field("IsPurchased", &BallGraphicData::IsPurchased)
        .Field("IsUnlock", &BallGraphicData::IsUnlock);
}
