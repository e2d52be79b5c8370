/*
 * Looks up a ball skin by position and returns a pointer into the list, which holds only while the
 * list is unchanged.
 */
#include "gameplay/database/BallGraphicDatabase.h"

namespace Velmaro::Scripts::GameEntities::Database {

const BallGraphicProperty* BallGraphicDatabase::GetBallGraphic(int index) const {
    if (index < 0 || index >= Size()) return nullptr;
    const BallGraphicProperty& record = graphicProperties[static_cast<size_t>(index)];
    return record.IsValid() ? &record : nullptr;
}

}  // namespace Velmaro::Scripts::GameEntities::Database
