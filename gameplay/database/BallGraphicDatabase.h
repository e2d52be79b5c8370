#pragma once
#include <vector>

#include "gameplay/database/BallGraphicProperty.h"
#include "platform/data/DataAsset.h"

namespace Velmaro::Scripts::GameEntities::Database {

// The ball skins in shop order; a stored skin index is a position in this list.
class BallGraphicDatabase : public engine::DataAsset {
public:
    static void Reflect(engine::TypeBuilder<BallGraphicDatabase>& t) {
        t.Field("graphicProperties", &BallGraphicDatabase::graphicProperties);
    }

    std::vector<BallGraphicProperty> graphicProperties;

    int Size() const { return static_cast<int>(graphicProperties.size()); }
    // No wrap: outside the list, or a record that cannot be drawn, is none.
    const BallGraphicProperty* GetBallGraphic(int index) const;
};

}  // namespace Velmaro::Scripts::GameEntities::Database
