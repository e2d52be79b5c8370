#include "gameplay/manager/BallSpawnerGameManager.h"

namespace Velmaro::Scripts::Manager {

void BallSpawnerGameManager::Reflect(engine::TypeBuilder<BallSpawnerGameManager>& t) {
    t.Field("ballGraphicDatabase", &BallSpawnerGameManager::ballGraphicDatabase);
}

}  // namespace Velmaro::Scripts::Manager
